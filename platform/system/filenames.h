// File names as the file system stores them (bytes) and as the program carries them (QString).
//
// Names on Linux are bytes; most are UTF-8, but names copied from old discs and archives may hold
// bytes that are not (Latin-1 "caf\xe9.jpg"). Qt decodes such names lossily and drops them from
// its listings, so the program carries them in an escape that round-trips: every byte that is
// not part of valid UTF-8 becomes the lone surrogate U+DC80..U+DCFF (the form Python uses), which
// no valid UTF-8 name can produce. Everything in this library that lists, opens, copies, moves or
// removes a file goes through this one pair; text rendering shows those code points as the
// replacement mark.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class QFile;

namespace sys {

// The bytes the file system knows the path by.
QByteArray nativeFileName(const QString &path);
// The path as the program carries it: UTF-8 decoded, undecodable bytes escaped.
QString fileNameFromNative(const QByteArray &native);

// True when the path holds bytes that are not UTF-8 (so no UTF-8 text can store it exactly).
bool hasUndecodableBytes(const QString &path);
// The path for messages and lists: each undecodable byte shown as the replacement mark U+FFFD.
QString displayFileName(const QString &path);

// True when path names an existing file, not a folder (a link counts as what it points to),
// looked up by its real bytes: QFileInfo cannot see a name that is not UTF-8.
bool isExistingFile(const QString &path);

// Opens file on path by its real bytes (QFile alone cannot open an escaped name).
bool openFile(QFile &file, const QString &path, QIODevice::OpenMode mode);

} // namespace sys
