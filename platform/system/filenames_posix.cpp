/*
 * Converts file names between the bytes on disk and QString without losing any byte, and opens
 * files by those bytes. fileNameFromNative decodes valid UTF-8 and turns each remaining byte into
 * a lone low surrogate; nativeFileName reverses this. Both directions rely on telling a lone
 * surrogate from half of a valid pair, so the scans step over pairs before testing for an escape.
 * Paths without escapes take the ordinary QFile route.
 */
#include "platform/system/filenames.h"

#include "platform/system/fileidentity.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sys {

namespace {

constexpr char16_t escapeBase = 0xDC00; // + the byte (0x80..0xFF)

bool isEscape(char16_t c)
{
    // The low half of a valid pair can fall in this range too: U+1F480 is D83D DC80. Callers must
    // rule out a pair first.
    return c >= 0xDC80 && c <= 0xDCFF;
}

// The length of the valid UTF-8 sequence starting at s[i], or 0 when there is none (overlong
// forms, encoded surrogates and values above U+10FFFF are not valid).
int validSequence(const unsigned char *s, qsizetype i, qsizetype n, char32_t *value)
{
    const unsigned char b = s[i];
    int length;
    char32_t v;
    char32_t least;
    if (b < 0x80) {
        *value = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        length = 2, v = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, v = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, v = b & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is invalid, and this check keeps the loop below
    // inside the buffer.
    if (i + length > n)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((s[i + k] & 0xC0) != 0x80)
            return 0;
        v = (v << 6) | (s[i + k] & 0x3F);
    }
    // The bytes C0 AF decode to 0x2F, below the least value 0x80 for two bytes, so they are
    // refused. Accepting them would turn them into a plain "/" and lose the original bytes.
    if (v < least || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
        return 0;
    *value = v;
    return length;
}

} // namespace

QString fileNameFromNative(const QByteArray &native)
{
    const auto *s = reinterpret_cast<const unsigned char *>(native.constData());
    const qsizetype n = native.size();
    QString out;
    out.reserve(n);
    for (qsizetype i = 0; i < n;) {
        char32_t value = 0;
        const int length = validSequence(s, i, n, &value);
        if (length == 0) {
            // Byte E9 becomes U+DCE9. Only this one byte is consumed, so the bytes after it get
            // their own chance to decode.
            out.append(QChar(char16_t(escapeBase + s[i])));
            ++i;
            continue;
        }
        if (value < 0x10000) {
            out.append(QChar(char16_t(value)));
        } else {
            const char32_t lowered = value - 0x10000;
            out.append(QChar(char16_t(0xD800 + (lowered >> 10))));
            out.append(QChar(char16_t(0xDC00 + (lowered & 0x3FF))));
        }
        i += length;
    }
    return out;
}

bool hasUndecodableBytes(const QString &path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() && path.at(i + 1).isLowSurrogate())
            ++i;
        else if (isEscape(c))
            return true;
    }
    return false;
}

QByteArray nativeFileName(const QString &path)
{
    if (!hasUndecodableBytes(path))
        return QFile::encodeName(path);
    QByteArray out;
    // A UTF-16 unit needs at most three bytes in UTF-8, and a surrogate pair needs four for its
    // two units.
    out.reserve(path.size() * 3);
    qsizetype run = 0; // start of the text not yet encoded
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (!isEscape(c))
            continue;
        // Text is encoded in runs between escapes, since toUtf8 would not give back the byte of a
        // lone surrogate. For "caf", U+DCE9, ".jpg" this appends "caf", then byte E9, and the last
        // run starts at index 4.
        out.append(path.mid(run, i - run).toUtf8());
        out.append(char(c - escapeBase));
        run = i + 1;
    }
    out.append(path.mid(run).toUtf8());
    return out;
}

QString displayFileName(const QString &path)
{
    if (!hasUndecodableBytes(path))
        return path;
    return QString::fromUtf8(nativeFileName(path)); // each bad byte becomes U+FFFD
}

bool isExistingFile(const QString &path)
{
    const PathStatus status = pathStatus(path);
    // Anything that exists and is not a folder counts, devices and pipes included; a dangling link
    // does not.
    return status.exists && !status.isDir;
}

bool openFile(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
    if (!hasUndecodableBytes(path)) {
        file.setFileName(path);
        return file.open(mode);
    }
    // The flags QFile itself gives these modes.
    int flags = O_CLOEXEC;
    // ReadWrite is ReadOnly and WriteOnly together, so both bits must be compared; a test for
    // either bit alone would match the one-way modes too.
    if ((mode & QIODevice::ReadWrite) == QIODevice::ReadWrite)
        flags |= O_RDWR;
    else if (mode & QIODevice::WriteOnly)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (mode & QIODevice::WriteOnly) {
        if (!(mode & QIODevice::ExistingOnly))
            flags |= O_CREAT;
        if (mode & QIODevice::NewOnly)
            flags |= O_EXCL;
        // WriteOnly alone empties the file, whereas ReadWrite, Append or NewOnly keeps it from
        // being emptied unless Truncate is given.
        if ((mode & QIODevice::Truncate) || !(mode & (QIODevice::ReadOnly | QIODevice::Append | QIODevice::NewOnly)))
            flags |= O_TRUNC;
        if (mode & QIODevice::Append)
            flags |= O_APPEND;
    }
    const int fd = ::open(nativeFileName(path).constData(), flags, 0666);
    if (fd < 0)
        return false;
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        // close may change errno, which callers read afterwards through captureErrno.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return false;
    }
    return true;
}

} // namespace sys
