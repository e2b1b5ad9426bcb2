/*
 * Checks folder listing from the bottom up: wildcard matching by itself, then findEntries against
 * a real temporary folder, then the guard that stops a recursive walk from entering a folder
 * twice, and last the conversion between QDateTime and file times. The FindEntries tests share one
 * fixture that writes the same few files before each test, so their expected lists and the indexes
 * into them follow from what SetUp creates.
 */
#include "platform/system/dirlist.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(MaskMatches, WildcardsIgnoreCase)
{
    // "*.*" also takes names without a dot, and "*" takes the empty name, while "?" needs exactly
    // one character. A mask must cover the whole name, so "*.jpg" refuses "a.jpg.bak". Square
    // brackets are plain characters, not a set.
    struct Case { const char *mask; const char *name; bool match; } cases[] = {
        {"*.jpg", "a.jpg", true},      {"*.jpg", "A.JPG", true},     {"*.jpg", "a.jpeg", false},
        {"*.jpg", "a.jpg.bak", false}, {"*.*", "noext", true},       {"*.*", ".", true},
        {"*.*", "..", true},           {"*.jpg", ".", false},        {"?.gif", "x.gif", true},
        {"?.gif", "xy.gif", false},    {"photo.png", "PHOTO.png", true}, {"[a].png", "[a].png", true},
        {"[a].png", "a.png", false},   {"a*b*c", "aXXbYYc", true},   {"a*b*c", "aXXbYY", false},
        {"*", "", true},               {"x", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sys::maskMatches(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

class FindEntries : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testutil::writeFile(dir.filePath("b.JPG"), QByteArray(1500, 'b')));
        ASSERT_TRUE(testutil::writeFile(dir.filePath("a.jpg"), "a"));
        ASSERT_TRUE(testutil::writeFile(dir.filePath(".hidden.jpg"), "h"));
        ASSERT_TRUE(testutil::writeFile(dir.filePath("read only.txt"), "r"));
        QFile::setPermissions(dir.filePath("read only.txt"), QFile::ReadOwner);
        ASSERT_TRUE(QDir(dir.path()).mkdir("Sub.dir"));
    }
    QString pattern(const QString &mask) const { return dir.path() + QDir::separator() + mask; }
    QStringList namesOf(const std::vector<sys::DirEntry> &entries) const
    {
        QStringList names;
        for (const auto &e : entries)
            names << e.name;
        return names;
    }
    QTemporaryDir dir;
};

TEST_F(FindEntries, ListsDotsFirstThenNamesWithoutCase)
{
    // The order ignores case: by character code "Sub.dir" would come before "a.jpg", as 'S' is
    // below 'a'.
    const auto entries = sys::findEntries(pattern("*.*"));
    EXPECT_EQ(namesOf(entries), QStringList({".", "..", ".hidden.jpg", "a.jpg", "b.JPG", "read only.txt", "Sub.dir"}));
    // Attributes are compared whole, so "." must not count as hidden although it starts with a
    // dot.
    EXPECT_EQ(entries[0].attributes, quint32(sys::AttrDirectory));
    EXPECT_EQ(entries[2].attributes, quint32(sys::AttrHidden));
    EXPECT_EQ(entries[3].attributes, quint32(sys::AttrNormal));
    EXPECT_EQ(entries[4].size, 1500);
    EXPECT_EQ(entries[5].attributes, quint32(sys::AttrReadOnly));
    EXPECT_EQ(entries[6].attributes, quint32(sys::AttrDirectory));
    EXPECT_EQ(entries[6].size, 0);
    EXPECT_TRUE(entries[3].lastWrite.isValid());
}

TEST_F(FindEntries, MasksAndMissingFolders)
{
    EXPECT_EQ(namesOf(sys::findEntries(pattern("*.jpg"))), QStringList({".hidden.jpg", "a.jpg", "b.JPG"}));
    // A mask without wildcards still ignores case, and the entry carries the name as stored on
    // disk.
    EXPECT_EQ(namesOf(sys::findEntries(pattern("A.JPG"))), QStringList({"a.jpg"}));
    EXPECT_TRUE(sys::findEntries(pattern("*.gif")).empty());
    EXPECT_TRUE(sys::findEntries(dir.filePath("missing/*.*")).empty());
    // The pattern then ends with the separator: an empty mask selects nothing, not everything.
    EXPECT_TRUE(sys::findEntries(pattern("")).empty());
}

TEST(VisitedFolders, NeverFollowsLinksNorEntersTwice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("a/b"));
    // The link points back to the top, so a walk that followed it would go round a/b/loop/a/b
    // without end.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath("a/b/loop")));
    sys::VisitedFolders visited;
    EXPECT_TRUE(visited.enter(dir.path()));
    // This call records "a"; the next two spell the same folder differently and must be recognised
    // as already entered.
    EXPECT_TRUE(visited.enter(dir.filePath("a") + "/"));
    EXPECT_FALSE(visited.enter(dir.filePath("a")));
    EXPECT_FALSE(visited.enter(dir.path() + "/a/../a/"));
    EXPECT_FALSE(visited.enter(dir.filePath("a/b/loop")));
    EXPECT_FALSE(visited.enter(dir.filePath("missing")));
    EXPECT_TRUE(visited.enter(dir.filePath("a/b")));
}

TEST(WindowsFileTime, ConvertsBothWays)
{
    const QDateTime unixEpoch(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    // Ticks of 100 nanoseconds from 1601 to 1970: 134774 days of 86400 seconds are 11644473600
    // seconds, times ten million.
    EXPECT_EQ(sys::toWindowsFileTime(unixEpoch), 116444736000000000LL);
    EXPECT_EQ(sys::fromWindowsFileTime(116444736000000000LL), unixEpoch);
    const QDateTime t(QDate(2023, 12, 31), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(sys::fromWindowsFileTime(sys::toWindowsFileTime(t)), t);
    // In both directions -1 stands for an invalid time.
    EXPECT_FALSE(sys::fromWindowsFileTime(-1).isValid());
    EXPECT_EQ(sys::toWindowsFileTime(QDateTime()), -1);
}

} // namespace
