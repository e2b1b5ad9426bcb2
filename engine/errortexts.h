// The user-visible sentence for an imaging error code.
#pragma once

#include <QString>

// 1..36: the fixed texts; 0: "Unrecognized image format"; any other: "Unknown error with error
// code " and the number.
QString GETERRORMSG(int code);
