#include "explorer/folderlisting.h"
#include "gridfixtures.h"

#include <gtest/gtest.h>

#include <QDateTime>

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

TEST(FolderListing, EmptyOrMissingFolderListsNothing)
{
    EXPECT_TRUE(listImageFiles(QString()).empty());
    EXPECT_TRUE(listImageFiles(QStringLiteral("/no/such/folder/")).empty());
}

struct SortCase {
    int arrangement;
    int order;
    QStringList expected;
};

class ArrangementSort : public ::testing::TestWithParam<SortCase> {};

TEST_P(ArrangementSort, SortsByKey)
{
    std::vector<FileEntry> entries = {
        entry("delta.png", 300, "20200105"), entry("alpha.jpg", 100, "20210101"),
        entry("Charlie.gif", 200, "20190101"), entry("bravo.bmp", 400, "20200101")};
    sortFileEntries(entries, GetParam().arrangement, GetParam().order);
    EXPECT_EQ(names(entries), GetParam().expected);
}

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
    EXPECT_EQ(entries[0].name, "c.gif");

    std::vector<FileEntry> same = {entry("zeta.png", 1, "1"), entry("Alpha.png", 1, "1"), entry("ALPHA.PNG", 1, "1")};
    sortFileEntries(same, ByName, Ascending);
    EXPECT_EQ(same[2].name, "zeta.png");
    sortFileEntries(same, ByName, Descending);
    EXPECT_EQ(same[0].name, "zeta.png");
}

struct FilterCase {
    const char *what;
    ExplorerFilter filter;
    QStringList expected;
};

class Filter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filter, LetsThroughWhatPassesEveryTest)
{
    const std::vector<FileEntry> entries = {entry("trip1.jpg", 1, "20200110"), entry("MyTrip.PNG", 1, "20200115"),
                                            entry("tour.jpg", 1, "20200120"), entry("x*.jpg", 1, "20200120")};
    EXPECT_EQ(rowNames(gridRowsOf(entries, GetParam().filter)), GetParam().expected) << GetParam().what;
}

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
