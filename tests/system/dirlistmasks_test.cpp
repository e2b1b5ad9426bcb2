// Listing a folder for several masks from one read: each mask's entries in turn, each entry once.
#include "platform/system/dirlist.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

QStringList namesOf(const std::vector<sys::DirEntry> &entries)
{
    QStringList names;
    for (const auto &e : entries)
        names << e.name;
    return names;
}

class FindEntriesOfMasks : public ::testing::Test {
protected:
    // Each file holds its own name, so sizes differ between some entries ("ab.gif" has 6 bytes,
    // "notes.txt" 9). The folder "album.jpg" shows that masks select folders as well as files.
    void SetUp() override
    {
        for (const char *name : {"b.JPG", "a.jpg", "ab.gif", "c.gif", "notes.txt"})
            ASSERT_TRUE(testutil::writeFile(dir.filePath(name), name));
        ASSERT_TRUE(QDir(dir.path()).mkdir("album.jpg"));
    }
    // Ends with the separator, because a mask or a subfolder name is appended to it directly.
    QString folder() const { return dir.path() + QDir::separator(); }
    QTemporaryDir dir;
};

TEST_F(FindEntriesOfMasks, EachMaskInTurnEachEntryOnce)
{
    struct Case { QStringList masks; QStringList expected; };
    const Case cases[] = {
        {{"*.gif", "*.jpg"}, {"ab.gif", "c.gif", "a.jpg", "album.jpg", "b.JPG"}},
        // An entry two masks match comes under the first of them only.
        {{"a*", "*.jpg", "*.*"}, {"a.jpg", "ab.gif", "album.jpg", "b.JPG", ".", "..", "c.gif", "notes.txt"}},
        {{"*.png", "C.GIF"}, {"c.gif"}},
        {{"", "*.txt"}, {"notes.txt"}},
        {{}, {}},
    };
    // In the second case "a*" takes three entries, "*.jpg" is left with "b.JPG" and "*.*" adds the
    // rest, dots included. An empty mask adds nothing but does not stop the masks after it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.masks.join(' ').toStdString());
        EXPECT_EQ(namesOf(sys::findEntries(folder(), c.masks)), c.expected);
    }
}

TEST_F(FindEntriesOfMasks, SameEntriesAsOneMaskAtATime)
{
    // No entry here matches two of these masks. With overlapping ones the separate listings would
    // repeat entries and the comparison would not hold.
    const QStringList masks = {"*.jpg", "*.gif", "*.txt"};
    std::vector<sys::DirEntry> oneByOne;
    for (const QString &mask : masks)
        for (const sys::DirEntry &e : sys::findEntries(folder() + mask))
            oneByOne.push_back(e);
    const std::vector<sys::DirEntry> together = sys::findEntries(folder(), masks);
    // Must be an ASSERT: equal lengths keep the index into oneByOne within range below.
    ASSERT_EQ(namesOf(together), namesOf(oneByOne));
    for (size_t i = 0; i < together.size(); ++i) {
        EXPECT_EQ(together[i].size, oneByOne[i].size) << i;
        EXPECT_EQ(together[i].attributes, oneByOne[i].attributes) << i;
        EXPECT_EQ(together[i].lastWrite, oneByOne[i].lastWrite) << i;
    }
}

TEST_F(FindEntriesOfMasks, MissingFolderListsNothing)
{
    // Not even "." and ".." are reported for a folder that does not exist.
    EXPECT_TRUE(sys::findEntries(folder() + "missing" + QDir::separator(), {"*.*"}).empty());
}

} // namespace
