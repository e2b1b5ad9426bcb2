/*
 * Builds the target path of a batch result by text work alone; the disk is not touched.
 * FINDNEWNAME cuts the source down to its file name, rebuilds it from the sequence number where
 * the rule asks for that, refuses names that would leave the folder, and lets CHANGEFILEEXTENSION
 * set the final extension. An empty string is the sign of refusal throughout.
 */
#include "engine/naming.h"

#include "platform/system/paths.h"

#include <algorithm>
#include <array>

namespace {

// Stored records may come from either system, so both separators end a folder.
qsizetype fileNameStart(const QString &path)
{
    return sys::lastSeparator(path) + 1;
}

bool safeNamePart(const QString &part)
{
    return !part.contains(QLatin1Char('\\')) && !part.contains(QLatin1Char('/'))
           && !part.contains(QLatin1String("..")) && !part.contains(QChar(0));
}

} // namespace

QString NSEQ(long long number)
{
    QString text = QString::number(number);
    // The sign counts as a character and the zeros go in front of it, so -5 gives "00-5".
    while (text.size() < 4)
        text.prepend(QLatin1Char('0'));
    return text;
}

QString CHANGEFILEEXTENSION(const QString &path, long long format)
{
    static constexpr std::array<const char *, 9> extensions = {"bmp", "gif", "jpg", "png", "pcx",
                                                               "tif", "wmf", "emf", "tga"};
    if (format == 0)
        return path;
    if (format < 1 || format > 9)
        return {};
    const QString extension = QLatin1String(extensions[size_t(format - 1)]);
    const qsizetype nameStart = fileNameStart(path);
    const qsizetype point = path.lastIndexOf(QLatin1Char('.'));
    // The point is searched in the whole path, so one before the file name belongs to a folder and
    // is no extension: "a.b/c" with code 3 becomes "a.b/c.jpg", not "a.jpg".
    if (point >= nameStart)
        return path.left(point + 1) + extension;
    return path + QLatin1Char('.') + extension;
}

QString FINDNEWNAME(const QString &source, const QString &folder, long long rule, const QString &prefix,
                    const QString &suffix, long long format, long long sequence)
{
    QString name = source.mid(fileNameStart(source));
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    if (point >= 0 && (rule == NamingRule::AutoPrefix || rule == NamingRule::AutoSuffix)) {
        const QString &part = rule == NamingRule::AutoPrefix ? prefix : suffix;
        // Just the part that the rule puts into the name is checked; the other may hold anything.
        if (!safeNamePart(part))
            return {};
        const QString extension = name.mid(point);
        // With prefix "_a", sequence 7 and source "x.bmp", rule 3 gives "0007_a.bmp"; format code
        // 3 then turns it into "0007_a.jpg".
        name = rule == NamingRule::AutoPrefix ? NSEQ(sequence) + prefix + extension
                                              : suffix + NSEQ(sequence) + extension;
    }
    // A source that ends in a separator leaves an empty name, and "." or ".." would point to a
    // folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return CHANGEFILEEXTENSION(folder + name, format);
}
