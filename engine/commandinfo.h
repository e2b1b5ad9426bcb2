// The multi-line text that tells the user what an editing command will do.
#pragma once

#include "platform/runtime/value.h"

#include <QString>

// "Action: " and the command's description, an empty line, then one labelled line per value of
// the action; every line ends with CR LF. Numbers use "." as the decimal point and are written in
// full however wide. A command of an action without values, of an unknown action or that does
// not fit its action's layout gets the head only. The command is not changed.
QString GETCOMMANDINFO(const rt::Value &command);
