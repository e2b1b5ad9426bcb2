/*
 * Checks the way from a folder on disk to the rows of the grid: listImageFiles reads the folder
 * into entries, sortFileEntries puts them in order by a key, and gridRowsOf turns them into rows
 * and drops what the filter rejects. The listing tests use real files in a temporary folder, while
 * the sorting and filter tests build their entries in memory and need no disk. Sorting and
 * filtering are driven by tables, with one test body run for each row of the table. Results are
 * mostly reduced to lists of names, so a comparison checks the order together with the content.
 */
#include "explorer/folderlisting.h"
#include "foundation/directory.h"
#include "gridfixtures.h"
#include "platform/system/filenames.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

using gridfixtures::PictureFolder;

namespace {

QStringList names(const std::vector<FileEntry> &entries)
{
    QStringList out;
    for (const FileEntry &e : entries)
        out << e.name;
    return out;
}

QStringList rowNames(const GridRows &rows)
{
    QStringList out;
    for (const GridRow &r : rows)
        out << r.caption;
    return out;
}

// Makes an entry with no file behind it. The extension is whatever follows the last dot, without
// the dot, and a name that has none would be its own extension. Dates are given as year, month and
// day without separators, so their order as text is their order in time. The attributes keep their
// default.
FileEntry entry(const QString &name, qint64 size, const QString &date)
{
    FileEntry e;
    e.name = name;
    e.path = QStringLiteral("/x/") + name;
    e.size = size;
    e.date = date;
    e.extension = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    return e;
}

} // namespace

// Only the name decides: clip.avi is listed though its bytes are no video, and a.JPG because case
// does not matter. The .jpeg file fits no mask, and a folder is left out even when its name does.
TEST(FolderListing, ListsTheTenImageMasksInMaskOrderOnly)
{
    PictureFolder folder;
    folder.picture(QStringLiteral("b.png"));
    folder.picture(QStringLiteral("a.JPG"));
    folder.picture(QStringLiteral("c.bmp"));
    folder.junk(QStringLiteral("clip.avi"));
    folder.junk(QStringLiteral("photo.jpeg"));
    folder.junk(QStringLiteral("notes.txt"));
    folder.subfolder(QStringLiteral("sub.jpg"));
    const std::vector<FileEntry> entries = listImageFiles(folder.path());
    EXPECT_EQ(names(entries), (QStringList{"a.JPG", "b.png", "c.bmp", "clip.avi"}));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].path, folder.path() + "a.JPG");
    EXPECT_EQ(entries[0].extension, "JPG");
    EXPECT_EQ(entries[0].date.size(), 8);
    EXPECT_GT(entries[0].size, 0);
}

// The folder is read once for all masks; what comes out must be what asking mask by mask gave:
// the same files, the same values, mask by mask, each mask's files in the listing's order.
TEST(FolderListing, OneReadGivesWhatEachMaskFindsInTurn)
{
    PictureFolder folder;
    // The size follows from the length of the name, 50 bytes for "Z.jpg" and 110 for
    // ".hidden.png", so a size given to the wrong file can show up in the comparison below.
    for (const char *name : {"Z.jpg", "a.JPG", "b.Jpg", "x.gif", "t.tif", "t.tiff", "p.pcx", "q.TGA", "m.wmf",
                             "n.emf", "c.bmp", "e.png", ".hidden.png"})
        folder.junk(QString::fromLatin1(name), int(qstrlen(name)) * 10);
    for (const char *name : {"clip.AVI", "photo.jpeg", "noext", "notes.txt", "jpg"})
        folder.junk(QString::fromLatin1(name));
    folder.subfolder(QStringLiteral("album.png"));
    // Links are judged by what they lead to: linked.gif leads to a folder and must be left out,
    // alias.gif leads to a file and must be listed.
    ASSERT_EQ(::symlink((folder.path() + "album.png").toLocal8Bit().constData(),
                        (folder.path() + "linked.gif").toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink((folder.path() + "x.gif").toLocal8Bit().constData(),
                        (folder.path() + "alias.gif").toLocal8Bit().constData()), 0);
    // A name from another system, not UTF-8: listed under the escape the program carries it in.
    const QByteArray latin1 = "caf\xe9.jpg";
    // The file is made with system calls so that the byte 0xE9 reaches the disk as it is, without
    // passing through a QString. The escape in the literal ends at the dot; a letter from a to f
    // in that place would be read as part of it.
    const int fd = ::open((QFile::encodeName(folder.path()) + latin1).constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    ::close(fd);

    const std::vector<FileEntry> entries = listImageFiles(folder.path());
    const QString cafe = sys::fileNameFromNative(latin1);
    // The masks follow one another as jpg, gif, png, tga, tif, pcx, bmp, avi, emf, wmf, and within
    // a mask case is ignored, so Z.jpg comes after b.Jpg. Absent are t.tiff and photo.jpeg, whose
    // endings are longer than the mask's, and "jpg", which has no dot.
    EXPECT_EQ(names(entries), (QStringList{"a.JPG", "b.Jpg", cafe, "Z.jpg", "alias.gif", "x.gif", ".hidden.png",
                                           "e.png", "q.TGA", "t.tif", "p.pcx", "c.bmp", "clip.AVI", "n.emf",
                                           "m.wmf"}));

    std::vector<FileEntry> maskByMask;
    for (const QString &mask : imageFileMasks()) {
        const rt::Value rows = GETFILES(folder.path() + mask);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const rt::Value row = rows.at(i);
            // GETFILES gives bare names, so the folder is put in front for the path. The values
            // are matched to the members of FileEntry by position, so this line has to follow any
            // change in their order.
            maskByMask.push_back({folder.path() + row.at(0).toString(), row.at(0).toString(), row.at(1).toInt(),
                                  row.at(2).toString(), row.at(3).toString(), row.at(4).toString()});
        }
    }
    // Must stop the test when the counts differ, because the loop uses one index for both lists.
    ASSERT_EQ(entries.size(), maskByMask.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(sys::displayFileName(entries[i].name).toStdString());
        EXPECT_EQ(entries[i].path, maskByMask[i].path);
        EXPECT_EQ(entries[i].name, maskByMask[i].name);
        EXPECT_EQ(entries[i].size, maskByMask[i].size);
        EXPECT_EQ(entries[i].attributes, maskByMask[i].attributes);
        EXPECT_EQ(entries[i].date, maskByMask[i].date);
        EXPECT_EQ(entries[i].extension, maskByMask[i].extension);
    }
    const auto cafeEntry = std::find_if(entries.begin(), entries.end(), [&](const FileEntry &e) { return e.name == cafe; });
    ASSERT_NE(cafeEntry, entries.end());
    // The escaped name has to turn back into the very bytes on disk, or the listed file could not
    // be opened.
    EXPECT_EQ(sys::nativeFileName(cafeEntry->path), QFile::encodeName(folder.path()) + latin1);
    EXPECT_EQ(cafeEntry->size, 3);
}

TEST(FolderListing, EmptyOrMissingFolderListsNothing)
{
    EXPECT_TRUE(listImageFiles(QString()).empty());
    EXPECT_TRUE(listImageFiles(QStringLiteral("/no/such/folder/")).empty());
}

// One row of the sorting table: the two settings handed to sortFileEntries and the names in the
// order they must give.
struct SortCase {
    int arrangement;
    int order;
    QStringList expected;
};

class ArrangementSort : public ::testing::TestWithParam<SortCase> {};

// The four entries come out in a different order for each key, so sorting by the wrong one cannot
// pass. By size they run 100, 200, 300, 400 as alpha, Charlie, delta, bravo; by date Charlie of
// 2019 comes first and alpha of 2021 last.
TEST_P(ArrangementSort, SortsByKey)
{
    std::vector<FileEntry> entries = {
        entry("delta.png", 300, "20200105"), entry("alpha.jpg", 100, "20210101"),
        entry("Charlie.gif", 200, "20190101"), entry("bravo.bmp", 400, "20200101")};
    sortFileEntries(entries, GetParam().arrangement, GetParam().order);
    EXPECT_EQ(names(entries), GetParam().expected);
}

// Charlie belongs between bravo and delta, where a comparison by character code would put its
// capital first. No two entries share a key, so each descending list is the exact reverse of the
// ascending one.
INSTANTIATE_TEST_SUITE_P(
    Keys, ArrangementSort,
    ::testing::Values(SortCase{ByName, Ascending, {"alpha.jpg", "bravo.bmp", "Charlie.gif", "delta.png"}},
                      SortCase{ByName, Descending, {"delta.png", "Charlie.gif", "bravo.bmp", "alpha.jpg"}},
                      SortCase{ByExtension, Ascending, {"bravo.bmp", "Charlie.gif", "alpha.jpg", "delta.png"}},
                      SortCase{BySize, Ascending, {"alpha.jpg", "Charlie.gif", "delta.png", "bravo.bmp"}},
                      SortCase{BySize, Descending, {"bravo.bmp", "delta.png", "Charlie.gif", "alpha.jpg"}},
                      SortCase{ByDate, Ascending, {"Charlie.gif", "bravo.bmp", "delta.png", "alpha.jpg"}},
                      SortCase{ByDate, Descending, {"alpha.jpg", "delta.png", "bravo.bmp", "Charlie.gif"}}));

TEST(FolderListing, ExtensionKeyIgnoresCaseAndEqualNamesStayTogether)
{
    std::vector<FileEntry> entries = {entry("a.JPG", 1, "1"), entry("c.gif", 1, "1"), entry("b.jpg", 1, "1")};
    sortFileEntries(entries, ByExtension, Ascending);
    // By character code "JPG" would come before "gif"; the gif can only be first when case is
    // ignored.
    EXPECT_EQ(entries[0].name, "c.gif");

    std::vector<FileEntry> same = {entry("zeta.png", 1, "1"), entry("Alpha.png", 1, "1"), entry("ALPHA.PNG", 1, "1")};
    sortFileEntries(same, ByName, Ascending);
    // Alpha.png and ALPHA.PNG are equal to the sort, so nothing is asked about their order between
    // themselves. Only zeta.png has a fixed place, last when ascending and first when descending.
    EXPECT_EQ(same[2].name, "zeta.png");
    sortFileEntries(same, ByName, Descending);
    EXPECT_EQ(same[0].name, "zeta.png");
}

// One row of the filter table; the text in what is printed when the case fails.
struct FilterCase {
    const char *what;
    ExplorerFilter filter;
    QStringList expected;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, LetsThroughWhatPassesEveryTest)
{
    // The name "x*.jpg" tells a literal search from a wildcard: "*.jpg" as a pattern would let
    // through three of these names, as plain text only this one.
    const std::vector<FileEntry> entries = {entry("trip1.jpg", 1, "20200110"), entry("MyTrip.PNG", 1, "20200115"),
                                            entry("tour.jpg", 1, "20200120"), entry("x*.jpg", 1, "20200120")};
    EXPECT_EQ(rowNames(gridRowsOf(entries, GetParam().filter)), GetParam().expected) << GetParam().what;
}

// A null date leaves its side of the range open, and an empty list or text tests nothing. Passing
// false for on keeps the criteria but switches the whole filter off.
ExplorerFilter makeFilter(QStringList ext, QString inc, QString exc, QDate after = {}, QDate before = {}, bool on = true)
{
    ExplorerFilter f;
    f.on = on;
    f.extensions = ext;
    f.include = inc;
    f.exclude = exc;
    f.modifiedAfter = after;
    f.modifiedBefore = before;
    return f;
}

// Both dates include their own day, unlike the find dialog, whose after date is exclusive. After
// the 15th thus keeps the files of the 15th and 20th, before the 15th those of the 10th and 15th.
// Limits in the wrong order are not swapped: 16 to 14 gives nothing, though the 15th lies between
// them. A name that fits both include and exclude is dropped.
INSTANTIATE_TEST_SUITE_P(
    Tests, Filter,
    ::testing::Values(
        FilterCase{"off", makeFilter({"gif"}, "zzz", {}, {}, {}, false), {"trip1.jpg", "MyTrip.PNG", "tour.jpg", "x*.jpg"}},
        FilterCase{"on, empty", makeFilter({}, {}, {}), {"trip1.jpg", "MyTrip.PNG", "tour.jpg", "x*.jpg"}},
        FilterCase{"include ignores case", makeFilter({}, "trip", {}), {"trip1.jpg", "MyTrip.PNG"}},
        FilterCase{"include is literal", makeFilter({}, "*.jpg", {}), {"x*.jpg"}},
        FilterCase{"exclude", makeFilter({}, {}, "TRIP"), {"tour.jpg", "x*.jpg"}},
        FilterCase{"include = exclude", makeFilter({}, "trip", "trip"), {}},
        FilterCase{"extension ignores case", makeFilter({"png"}, {}, {}), {"MyTrip.PNG"}},
        FilterCase{"after includes its day", makeFilter({}, {}, {}, QDate(2020, 1, 15)), {"MyTrip.PNG", "tour.jpg", "x*.jpg"}},
        FilterCase{"before includes its day", makeFilter({}, {}, {}, {}, QDate(2020, 1, 15)), {"trip1.jpg", "MyTrip.PNG"}},
        FilterCase{"same day both", makeFilter({}, {}, {}, QDate(2020, 1, 15), QDate(2020, 1, 15)), {"MyTrip.PNG"}},
        FilterCase{"after later than before", makeFilter({}, {}, {}, QDate(2020, 1, 16), QDate(2020, 1, 14)), {}}));
