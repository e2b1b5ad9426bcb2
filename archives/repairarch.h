// Compaction: the live records of an archive are copied into a new archive (name + "_"), the
// old files are kept as name + "$" and the copy takes the archive's names. The outcome is told
// in an information box.
#pragma once

#include <QString>

class QWidget;

// True when the copy and every rename succeeded. On any failure the archive keeps its files
// under its own name.
bool REPAIRARCH(QWidget *owner, const QString &name);
