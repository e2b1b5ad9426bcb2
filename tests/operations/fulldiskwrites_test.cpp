// The splitter, its table and the contact sheets on a disk without room: each reports the
// failed file in an error box, keeps the old file and leaves no temporary file.
#include "engine/imagefiles.h"
#include "operations/contactsheet.h"
#include "operations/imagesplit.h"
#include "operations/splittable.h"
#include "platform/gui/uiseam.h"

#include "common/fulldisk.h"
#include "common/testutil.h"

#include "common/testimages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>

using testutil::FullDisk;
using testutil::readFile;
using testutil::writeFile;

namespace {

// Any picture with varied pixels will do.
img::RgbImage picture(int width, int height)
{
    return testimages::noise(width, height, 2);
}

// Each test gets a disk of its own that already holds old.bin, an ordinary temporary folder with
// room, and an answerer that records message boxes instead of showing them.
class FullDiskWrites : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp at once and the test body does not run, so a machine that cannot
        // provide such a disk reports a skip and not a failure.
        if (!disk.ok())
            GTEST_SKIP() << disk.reason();
        ASSERT_TRUE(writeFile(disk.path("old.bin"), "old content"));
        // The functions under test join folder and file name as they stand, so the folder must end
        // in its separator.
        folder = disk.root() + "/";
    }
    // Joins the recorded boxes into one text, so that a wrong message count also shows which
    // messages came.
    std::string shown() const
    {
        std::string out;
        for (const auto &m : answers.messages)
            out += m.caption.toStdString() + ": " + m.text.toStdString() + "\n";
        return out;
    }

    FullDisk disk;
    QTemporaryDir here;
    QString folder;
    gui::RecordingAnswerer answers;
    // Takes the address of answers, so it has to be declared after it: it is then built later and
    // destroyed earlier.
    gui::ScopedAnswerer scope{&answers};
};

TEST_F(FullDiskWrites, SplitStopsAtTheFirstTileThatCannotBeWritten)
{
    const img::RgbImage image = picture(64, 48);
    // This file has the name of the first tile, so the test can tell whether a failed write harms
    // what was there.
    ASSERT_TRUE(writeFile(disk.path("photo_0101.png"), "old tile"));
    // Old files have to be written before the fill; afterwards there is no room for them either.
    ASSERT_TRUE(disk.fill());
    EXPECT_FALSE(SPLITIMAGE("/nowhere/photo.png", 2, 2, folder + "photo.png", 4, true, 1, "table", "", folder, &image,
                            64, 48, 75, 0));
    // Four tiles and a page were asked for, yet one box appears: the first failure ends the whole
    // operation.
    ASSERT_EQ(answers.messages.size(), 1u) << shown();
    EXPECT_EQ(answers.messages[0].caption, "Error");
    EXPECT_EQ(answers.messages[0].text,
              "Unable to write file " + folder + "photo_0101.png\r\nError: No space left on device");
    EXPECT_EQ(readFile(disk.path("photo_0101.png")), QByteArray("old tile"));
    // The exact listing rules out later tiles, the page and any leftover temporary file in one
    // comparison.
    EXPECT_EQ(disk.names().join('|').toStdString(), "old.bin|photo_0101.png");
}

TEST_F(FullDiskWrites, SplitReportsATableThatCannotBeWritten)
{
    // Tiles where there is room, the table on the full disk.
    const img::RgbImage image = picture(40, 20);
    const QString tiles = here.path() + "/";
    ASSERT_TRUE(writeFile(disk.path("table.htm"), "old table"));
    ASSERT_TRUE(disk.fill());
    // table.htm exists beforehand and table.txt does not, so the two passes cover both replacing a
    // file and creating a new one.
    for (int target : {HtmlPageTarget, TextFileTarget}) {
        SCOPED_TRACE(target);
        answers.clear();
        const QString table = folder + (target == HtmlPageTarget ? "table.htm" : "table.txt");
        EXPECT_FALSE(SPLITIMAGE("/nowhere/p.bmp", 2, 1, tiles + "p.bmp", 1, true, target, "table", "", folder, &image,
                                40, 20, 75, 0));
        ASSERT_EQ(answers.messages.size(), 1u) << shown();
        EXPECT_EQ(answers.messages[0].text, "Unable to write file " + table + "\r\nError: No space left on device");
        // The tiles are written before the table and stay in place when the table fails.
        EXPECT_TRUE(QFileInfo(tiles + "p_0101.bmp").size() > 0);
    }
    EXPECT_EQ(readFile(disk.path("table.htm")), QByteArray("old table"));
    EXPECT_EQ(disk.names().join('|').toStdString(), "old.bin|table.htm");
}

TEST_F(FullDiskWrites, ContactSheetReportsTheSheetAndStops)
{
    const QString a = here.path() + "/a.bmp";
    const QString b = here.path() + "/b.bmp";
    const img::RgbImage image = picture(30, 30);
    // The two source pictures go to the folder with room, since they must be readable while the
    // sheets cannot be written.
    ASSERT_TRUE(SAVERGB2FILE(image, 30, 30, a, 1, 75, 0, 0.0, 256));
    ASSERT_TRUE(SAVERGB2FILE(image, 30, 30, b, 1, 75, 0, 0.0, 256));
    ASSERT_TRUE(writeFile(disk.path("CSheet1.png"), "old sheet"));
    ASSERT_TRUE(disk.fill());
    // Small sheets that hold one thumbnail each: two sheets, the first fails.
    const rt::Value options =
        rt::Value::array({100, 100, 4, folder, "CSheet", 80, 80, 10, 10, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0});
    EXPECT_FALSE(CONTACTSHEET(QStringList{a, b}, options));
    // A second box would mean that CSheet2.png was tried after CSheet1.png had failed.
    ASSERT_EQ(answers.messages.size(), 1u) << shown();
    EXPECT_EQ(answers.messages[0].text, "Unable to write file " + folder + "CSheet1.png\r\nError: No space left on device");
    EXPECT_EQ(readFile(disk.path("CSheet1.png")), QByteArray("old sheet"));
    EXPECT_EQ(disk.names().join('|').toStdString(), "CSheet1.png|old.bin");
}

TEST_F(FullDiskWrites, WithRoomAgainTheSameWritesSucceed)
{
    const img::RgbImage image = picture(64, 48);
    // Filling and emptying first shows that the failures above come from the lack of room and not
    // from the arguments, which are nearly the same here.
    ASSERT_TRUE(disk.fill());
    disk.empty();
    EXPECT_TRUE(SPLITIMAGE("/nowhere/photo.png", 2, 2, folder + "photo.png", 4, true, 2, "table", "", folder, &image,
                           64, 48, 75, 0));
    EXPECT_TRUE(answers.messages.empty()) << shown();
    EXPECT_EQ(disk.names().join('|').toStdString(),
              "old.bin|photo_0101.png|photo_0102.png|photo_0201.png|photo_0202.png|table.txt");
    int w = 0, h = 0;
    QString error;
    EXPECT_FALSE(CREATERGBFROMFILE(folder + "photo_0202.png", w, h, error).isNull()) << error.toStdString();
    // The last tile of 64 x 48 in 2 x 2 measures 64 / 2 = 32 by 48 / 2 = 24.
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 24);
}

// Permission bits do not stop the superuser from writing, so when the tests run as root a refusal
// cannot come from a failed open alone.
TEST(SplitTableReadOnly, AReadOnlyTableIsRefusedEvenForTheSuperuser)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    ASSERT_TRUE(writeFile(folder + "t.txt", "kept"));
    ASSERT_TRUE(QFile::setPermissions(folder + "t.txt", QFile::ReadOwner));
    SplitTable table(1, std::vector<SplitCell>(1, SplitCell{folder + "a.jpg", 1, 1, ""}));
    EXPECT_FALSE(CREATESPLITTABLE(table, folder, "t", TextFileTarget));
    EXPECT_EQ(readFile(folder + "t.txt"), QByteArray("kept"));
    // Write permission comes back before dir removes the folder, because some systems do not
    // delete a read-only file.
    QFile::setPermissions(folder + "t.txt", QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace
