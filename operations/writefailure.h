// The error text of a tool whose output file could not be written (a full disk, a read-only
// file, a missing folder).
#pragma once

#include <QString>

// "Unable to write file " + path + "\r\nError: " + the reason: the system's text for the last
// file error when there is one, else the image writer's own.
QString writeFailureMessage(const QString &path);
// The reason alone, as writeFailureMessage gives it.
QString writeFailureReason();
