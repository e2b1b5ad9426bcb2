// Names the user types for files written into a chosen folder (a table file name, a sheet
// prefix) must stay names: a folder part would write outside the chosen folder.
#pragma once

#include <QString>

// True when name holds no folder separator (either kind), no drive colon and no control
// character.
bool isPlainFileName(const QString &name);

// The error shown for a name that is not plain.
QString plainFileNameMessage();
