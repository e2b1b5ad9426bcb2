/*
 * Checks how output file names are built: the base name by rule, the four-digit sequence number
 * and the extension for a format code. The tests work purely on strings and touch no file, so
 * Windows and Unix paths can be mixed freely. An empty result means that no acceptable name could
 * be made.
 */
#include "engine/naming.h"

#include <gtest/gtest.h>

TEST(Naming, FindNewName)
{
    const QString src = QStringLiteral("C:\\pics\\holiday.JPEG");
    const QString out = QStringLiteral("D:\\out\\");
    // Rule 2 puts the suffix before the number and rule 3 puts the prefix after it, so IMG and 7
    // give IMG0007 while 12 and _small give 0012_small. Other rules keep the source name, and so
    // does a source without an extension, even under rule 2. Format 0 keeps the extension with its
    // case, and codes outside 0 to 9 give an empty string.
    const struct { QString source, folder; int rule; QString prefix, suffix; int format, sequence; QString want; } cases[] = {
        {src, out, 1, "", "", 0, 7, "D:\\out\\holiday.JPEG"},
        {src, out, 1, "", "", 3, 7, "D:\\out\\holiday.jpg"},
        {src, out, 2, "", "IMG", 4, 7, "D:\\out\\IMG0007.png"},
        {src, out, 3, "_small", "", 0, 12, "D:\\out\\0012_small.JPEG"},
        {src, out, 2, "", "", 0, 1, "D:\\out\\0001.JPEG"},
        {src, out, 7, "x", "y", 0, 1, "D:\\out\\holiday.JPEG"},
        {"C:\\pics\\scan", out, 2, "", "IMG", 0, 3, "D:\\out\\scan"},
        {"C:\\pics\\scan", out, 2, "", "IMG", 1, 3, "D:\\out\\scan.bmp"},
        {"C:\\pics\\scan", "D:\\my.out\\", 1, "", "", 9, 1, "D:\\my.out\\scan.tga"},
        {"/home/u/pics/a.b.png", "/tmp/out/", 3, "-t", "", 6, 10000, "/tmp/out/10000-t.tif"},
        {"/home/u/pics/a.b.png", "/tmp/out/", 1, "", "", 6, 1, "/tmp/out/a.b.tif"},
        {"plain.gif", "/o/", 2, "", "s", 2, 0, "/o/s0000.gif"},
        {src, out, 1, "", "", 10, 1, ""},
        {src, out, 1, "", "", -1, 1, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FINDNEWNAME(c.source, c.folder, c.rule, c.prefix, c.suffix, c.format, c.sequence), c.want)
            << c.source.toStdString() << " rule " << c.rule << " format " << c.format;
}

TEST(Naming, NamePartsCannotLeaveTheOutputFolder)
{
    const QString src = QStringLiteral("/pics/a.jpg");
    // Each piece stands in the part that its rule uses, the prefix for rule 3 and the suffix for
    // rule 2. The whole name is refused, not tidied up.
    const struct { int rule; QString prefix, suffix; } unsafe[] = {
        {3, "/../../etc/x", ""}, {3, "..", ""}, {2, "", "sub/"}, {2, "", "..\\up"}, {3, QString(QChar(0)), ""},
    };
    for (const auto &c : unsafe)
        EXPECT_EQ(FINDNEWNAME(src, "/out/", c.rule, c.prefix, c.suffix, 0, 1), QString())
            << c.prefix.toStdString() << c.suffix.toStdString();
    // A source that names a folder entry rather than a file.
    EXPECT_EQ(FINDNEWNAME("/pics/..", "/out/", 1, "", "", 0, 1), QString());
    // Asking for another format does not turn the single dot into a file name.
    EXPECT_EQ(FINDNEWNAME("C:\\pics\\.", "D:\\out\\", 1, "", "", 3, 1), QString());
    // Unused parts do not matter: rule 1 ignores them.
    EXPECT_EQ(FINDNEWNAME(src, "/out/", 1, "../x", "", 0, 1), QStringLiteral("/out/a.jpg"));
}

TEST(Naming, Nseq)
{
    // Four digits are a minimum: shorter numbers are filled with zeros and 12345 is not cut.
    const struct { long long n; const char *want; } cases[] = {
        {1, "0001"}, {123, "0123"}, {12345, "12345"}, {10000, "10000"}, {0, "0000"}, {9999, "9999"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NSEQ(c.n), QLatin1String(c.want)) << c.n;
}

TEST(Naming, ChangeFileExtension)
{
    // Only what follows the last dot of the file name is replaced, so D:\x.y\pic gains an
    // extension and its folder stays whole. A trailing dot is reused: a. becomes a.pcx with one
    // dot.
    const struct { const char *path; int format; const char *want; } cases[] = {
        {"D:\\a\\pic.JPEG", 0, "D:\\a\\pic.JPEG"}, {"D:\\a\\pic.JPEG", 1, "D:\\a\\pic.bmp"},
        {"pic", 2, "pic.gif"},                     {"D:\\x.y\\pic", 3, "D:\\x.y\\pic.jpg"},
        {"/x.y/pic", 4, "/x.y/pic.png"},           {"a.", 5, "a.pcx"},
        {"a.b", 6, "a.tif"},                       {"a.b", 7, "a.wmf"},
        {"a.b", 8, "a.emf"},                       {"a.b", 9, "a.tga"},
        {"a.b", 10, ""},                           {"a.b", -3, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CHANGEFILEEXTENSION(QLatin1String(c.path), c.format), QLatin1String(c.want)) << c.path << " " << c.format;
}
