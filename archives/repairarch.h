// Compaction: the live records of an archive are copied into a new archive (name + "_"), the
// old files are kept as name + "$" and the copy takes the archive's names. The outcome is told
// in an information box.
//
// The compaction has the archive to itself (it is opened exclusively) and notes its progress in
// name + ".compacting" beside it: "copy" while the copy is made, "swap" once it is complete and
// the files are being renamed. A compaction stopped on the way (a killed program, a power cut)
// is finished or undone from that note and the files that exist when the archive is next opened.
#pragma once

#include <QString>

class QWidget;

// True when the copy and every rename succeeded. On any failure the archive keeps its files
// under its own name and the copy this compaction made is removed.
bool REPAIRARCH(QWidget *owner, const QString &name);

// Finishes (note "swap": the remaining renames) or undoes (note "copy": the copy is removed) a
// compaction of name that was stopped on the way, and says so. False, after telling the user
// which files hold the archive's records, when the files cannot be brought back together.
bool recoverCompaction(QWidget *owner, const QString &name);
// The note of a compaction under way.
QString compactionNote(const QString &name);
