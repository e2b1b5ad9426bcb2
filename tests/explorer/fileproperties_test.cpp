// The file properties dialog: its two pages, the texts of the general page, the image page's
// figures and preview, and files that cannot be read.
#include "engine/imagefiles.h"
#include "engine/previewft.h"
#include "explorer/filepropertieswin.h"
#include "explorer/generalpropertieswin.h"
#include "explorer/imagepropertieswin.h"
#include "dialogfixtures.h"
#include "platform/gui/tabcontrol.h"
#include "platform/runtime/dates.h"
#include "platform/system/dirlist.h"
#include "platform/system/filenames.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dialogfixtures;

TEST(FileProperties, TwoPagesGeneralFirst)
{
    FILEPROPERTIESWIN dialog(nullptr);
    EXPECT_EQ(dialog.caption(), "File Properties");
    gui::TabControl *tabs = dialog.tabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "General Properties");
    EXPECT_EQ(tabs->tabText(1), "Image Properties");
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Shown modeless so that the test can go on and press the button; closing that way gives the
    // result 1.
    dialog.showModeless();
    QTest::mouseClick(dialog.control<QPushButton>("PBCLOSE"), Qt::LeftButton);
    EXPECT_EQ(dialog.dialogResult(), 1);
}

TEST(FileProperties, GeneralPageShowsNameSizeTimesAndDisabledAttributes)
{
    ImageFolder folder;
    const QString path = folder.image("photo.png", 64, 48);
    // Without write permission the file must show as read-only further down.
    QFile(path).setPermissions(QFileDevice::ReadOwner);
    FILEPROPERTIESWIN dialog(nullptr);
    dialog.setFILENAME(path);
    GENERALPROPERTIESWIN *page = dialog.generalPage();
    EXPECT_EQ(page->fieldText("LOCATION"), folder.path());
    EXPECT_EQ(page->fieldText("FILENAME"), "photo.png");
    EXPECT_EQ(page->fieldText("SIZE"), QString::number(QFileInfo(path).size()));
    EXPECT_FALSE(page->fieldText("MSDOSNAME").isEmpty());
    // The expected text comes from the same conversion, so this checks which time is shown; the
    // form of the text is checked in the next test.
    EXPECT_EQ(page->fieldText("MODIFIED"),
              FILETIME2MYFORMAT(sys::toWindowsFileTime(QFileInfo(path).lastModified())));
    auto *readOnly = page->control<QCheckBox>("READONLY");
    EXPECT_TRUE(readOnly->isChecked());
    EXPECT_FALSE(page->control<QCheckBox>("_HIDDEN")->isChecked());
    // The attributes are for display only: the boxes are disabled whether checked or not.
    for (const char *name : {"READONLY", "ARCHIVE", "_HIDDEN", "SYSTEM"})
        EXPECT_FALSE(page->control<QCheckBox>(name)->isEnabled()) << name;
    dialog.showModeless();
    EXPECT_FALSE(dialog.imagePage()->isVisible()) << "the other page does not show through";
    screenshot(&dialog, "FILEPROPERTIESWIN-general");
    dialog.tabs()->setCurrentIndex(1);
    screenshot(&dialog, "FILEPROPERTIESWIN-image");
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(FileProperties, FileTimesAreUtcWithTheWeekday)
{
    // 2021-03-07 (a Sunday) 23:30:05 UTC.
    const QDateTime utc(QDate(2021, 3, 7), QTime(23, 30, 5), Qt::UTC);
    // Only the date part is taken from dateText; the weekday and the time are spelled out, so a
    // shift to local time would show.
    EXPECT_EQ(FILETIME2MYFORMAT(sys::toWindowsFileTime(utc)), "Sun, " + rt::dateText(QDate(2021, 3, 7)) + " 23:30:05");
    // A negative value lies before the start of Windows file times and gives an empty text instead
    // of a date.
    EXPECT_EQ(FILETIME2MYFORMAT(-5), "");
}

TEST(FileProperties, ImagePageShowsSizeDepthColoursMemoryAndPreview)
{
    ImageFolder folder;
    struct Case { QString name; int w, h; QString width, depth, colors, ram; };
    // The memory figures fit three bytes per pixel, rounded down to whole kb: 640 * 480 * 3 / 1024
    // = 900, 200 * 100 * 3 / 1024 = 58.6, shown as 58, and 30 * 20 * 3 / 1024 = 1.8, shown as 1.
    const Case cases[] = {
        {"photo.jpg", 640, 480, "640", "24", "", "900 kb"},
        {"plain.png", 200, 100, "200", "24", "1", "58 kb"},
        {"flat.tga", 30, 20, "", "", "1", "1 kb"}, // no header figures; memory from the decoded picture
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString path = folder.image(c.name, c.w, c.h);
        IMAGEPROPERTIESWIN page(nullptr);
        page.setFILENAME(path);
        EXPECT_EQ(page.fieldText("WIDTH"), c.width);
        EXPECT_EQ(page.fieldText("PIXDEPTH"), c.depth);
        // An empty colors entry means that the count is not fixed, only that there is one, as JPEG
        // compression may alter colours. An empty width or depth, by contrast, means that the
        // field itself must be empty.
        if (!c.colors.isEmpty())
            EXPECT_EQ(page.fieldText("COLORS"), c.colors);
        else
            EXPECT_FALSE(page.fieldText("COLORS").isEmpty());
        EXPECT_EQ(page.fieldText("RAMUSED"), c.ram);
        ASSERT_NE(page.preview()->image(), nullptr);
        EXPECT_LE(page.preview()->image()->width(), page.preview()->width());
        EXPECT_LE(page.preview()->image()->height(), page.preview()->height());
    }
}

TEST(FileProperties, UnreadableFilesLeaveTheirFieldsEmpty)
{
    ImageFolder folder;
    // The general page needs only the file, so it shows the size of 100 even though the image page
    // has nothing to decode and gives 0 kb.
    const QString clip = folder.file("clip.avi", 100);
    FILEPROPERTIESWIN dialog(nullptr);
    dialog.setFILENAME(clip);
    EXPECT_EQ(dialog.imagePage()->fieldText("WIDTH"), "");
    EXPECT_EQ(dialog.imagePage()->fieldText("COLORS"), "");
    EXPECT_EQ(dialog.imagePage()->fieldText("RAMUSED"), "0 kb");
    EXPECT_EQ(dialog.imagePage()->preview()->image(), nullptr);
    EXPECT_EQ(dialog.generalPage()->fieldText("SIZE"), "100");

    const QString missing = folder.path() + "gone.png";
    FILEPROPERTIESWIN other(nullptr);
    other.setFILENAME(missing);
    // The name is taken from the path and shows without a file behind it, while size and time stay
    // empty.
    EXPECT_EQ(other.generalPage()->fieldText("FILENAME"), "gone.png");
    EXPECT_EQ(other.generalPage()->fieldText("SIZE"), "");
    EXPECT_EQ(other.generalPage()->fieldText("MODIFIED"), "");
    EXPECT_FALSE(other.generalPage()->control<QCheckBox>("READONLY")->isChecked());
}

// Names that are not UTF-8, as discs from other systems bring them: the page reads the file by its
// real bytes, so its size, times and attributes show as for any other name.
TEST(FileProperties, NamesThatAreNotUtf8ShowTheirFigures)
{
    ImageFolder folder;
    // Neither name is valid UTF-8: in the first, \xe9 opens a sequence that the dot breaks off,
    // and in the second, \xff and \xfe never occur in UTF-8.
    for (const QByteArray &raw : {QByteArray("caf\xe9.jpg"), QByteArray("\xff\xfe.jpg")}) {
        SCOPED_TRACE(raw.toHex().toStdString());
        const QByteArray native = QFile::encodeName(folder.path()) + raw;
        // The picture is made under a plain name and then renamed with the C call, which takes the
        // raw bytes as they are.
        ASSERT_EQ(std::rename(QFile::encodeName(folder.image("plain.jpg", 64, 48)).constData(), native.constData()), 0);
        ASSERT_EQ(::chmod(native.constData(), S_IRUSR), 0);
        // Read straight from the system by the raw name, so the expected figures do not depend on
        // the name conversion under test.
        struct stat st {};
        ASSERT_EQ(::stat(native.constData(), &st), 0);
        const QString path = folder.path() + sys::fileNameFromNative(raw);
        // Nanoseconds are cut to whole milliseconds, the finest step a QDateTime keeps.
        const auto timeText = [](const struct timespec &t) {
            return FILETIME2MYFORMAT(sys::toWindowsFileTime(
                QDateTime::fromMSecsSinceEpoch(qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000, Qt::UTC)));
        };

        FILEPROPERTIESWIN dialog(nullptr);
        dialog.setFILENAME(path);
        GENERALPROPERTIESWIN *page = dialog.generalPage();
        // Turning the shown name back into bytes must give exactly the original ones, so nothing
        // was lost on the way through QString.
        EXPECT_EQ(sys::nativeFileName(page->fieldText("FILENAME")), raw);
        EXPECT_EQ(page->fieldText("SIZE"), QString::number(st.st_size));
        EXPECT_EQ(page->fieldText("MODIFIED"), timeText(st.st_mtim));
        EXPECT_EQ(page->fieldText("ACCESSED"), timeText(st.st_atim));
        // stat has no creation time, so statx is asked. A file system may not supply one; the mask
        // tells, and the field must then be empty.
        struct statx sx {};
        ASSERT_EQ(::statx(AT_FDCWD, native.constData(), 0, STATX_BTIME, &sx), 0);
        if (sx.stx_mask & STATX_BTIME)
            EXPECT_EQ(page->fieldText("CREATED"), timeText({time_t(sx.stx_btime.tv_sec), long(sx.stx_btime.tv_nsec)}));
        else
            EXPECT_EQ(page->fieldText("CREATED"), "");
        EXPECT_TRUE(page->control<QCheckBox>("READONLY")->isChecked());
        EXPECT_EQ(dialog.imagePage()->fieldText("WIDTH"), "64");
        // Qt's removal of the folder cannot see the name.
        ::unlink(native.constData());
    }
}
