/*
 * Checks folder listings, attribute letters, dates and drive queries against known input. The
 * listing tests fill a temporary folder and read the rows by position: name, size, attributes,
 * date, extension. The drive tests replace the system's volume list through a provider, and the
 * label tests also replace the writer that would label the medium; TearDown puts both back. The
 * last test alone asks for the machine's real drives.
 */
#include "foundation/directory.h"
#include "platform/gui/uiseam.h"
#include "platform/system/dirlist.h"
#include "platform/system/lasterror.h"
#include "platform/system/settingsstore.h"
#include "platform/system/volumes.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <optional>

namespace {

const QString sep = QDir::separator();

// Takes the first element of a row that is an array and the value itself otherwise, so one helper
// serves both shapes of list.
QStringList namesOf(const rt::Value &rows)
{
    QStringList names;
    for (qsizetype i = 0; i < rows.size(); ++i)
        names << (rows.at(i).isArray() ? rows.at(i).at(0).toString() : rows.at(i).toString());
    return names;
}

class Listing : public ::testing::Test {
protected:
    // The names mix upper and lower case, two dots, no dot and a folder with a dot, to put the
    // sorting and the cutting of extensions to the test.
    void SetUp() override
    {
        ASSERT_TRUE(testutil::writeFile(dir.filePath("two.points.jpg"), QByteArray(2048, 'x')));
        ASSERT_TRUE(testutil::writeFile(dir.filePath("noext"), ""));
        ASSERT_TRUE(testutil::writeFile(dir.filePath("Upper.JPG"), "u"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("zeta"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("Alpha.folder"));
        ASSERT_TRUE(QDir(dir.path()).mkdir("beta"));
        // The date column is in local time, so the stamp is local as well and reads 20040506 in
        // whatever time zone the test runs.
        const QDateTime stamp(QDate(2004, 5, 6), QTime(12, 0), Qt::LocalTime);
        QFile f(dir.filePath("noext"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    QString folder() const { return dir.path() + sep; }
    QTemporaryDir dir;
};

TEST_F(Listing, RowsOfAFolder)
{
    const rt::Value rows = GETFILEDIR(folder() + "*.*");
    // Files and folders are sorted together without regard to case; by character code Upper.JPG
    // would come before beta.
    EXPECT_EQ(namesOf(rows), QStringList({".", "..", "Alpha.folder", "beta", "noext", "two.points.jpg", "Upper.JPG", "zeta"}));
    const rt::Value dot = rows.at(0);
    EXPECT_EQ(dot.at(2).toString(), QString("D"));
    const rt::Value alpha = rows.at(2);
    EXPECT_EQ(alpha.at(1).toInt(), 0);
    EXPECT_EQ(alpha.at(2).toString(), QString("D"));
    // The extension is what follows the last dot, for folders too: Alpha.folder gives folder, and
    // two.points.jpg below gives jpg.
    EXPECT_EQ(alpha.at(4).toString(), QString("folder"));
    const rt::Value noext = rows.at(4);
    EXPECT_EQ(noext.at(2).toString(), QString("N"));
    EXPECT_EQ(noext.at(3).toString(), QString("20040506"));
    EXPECT_EQ(noext.at(4).toString(), QString());
    const rt::Value two = rows.at(5);
    EXPECT_EQ(two.size(), 5);
    EXPECT_EQ(two.at(1).toInt(), 2048);
    EXPECT_EQ(two.at(4).toString(), QString("jpg"));
    EXPECT_EQ(two.at(3).toString().size(), 8);
}

TEST_F(Listing, PatternsFilesAndSubfolders)
{
    EXPECT_EQ(namesOf(GETFILEDIR(folder() + "two.points.jpg")), QStringList({"two.points.jpg"}));
    // The pattern ignores case, so Upper.JPG is found even on a file system that tells the cases
    // apart.
    EXPECT_EQ(namesOf(GETFILEDIR(folder() + "*.jpg")), QStringList({"two.points.jpg", "Upper.JPG"}));
    EXPECT_EQ(GETFILEDIR(folder() + "*.gif").size(), 0);
    // A missing folder gives an empty array, the same as a folder without subfolders gives
    // GETSUBDIRECTORIES below.
    EXPECT_TRUE(GETFILEDIR(folder() + "missing" + sep + "*.*").isEmptyArray());
    EXPECT_EQ(namesOf(GETFILES(folder() + "*.*")), QStringList({"noext", "two.points.jpg", "Upper.JPG"}));
    EXPECT_EQ(GETFILES(folder() + "*.*").at(0).size(), 5);
    EXPECT_EQ(namesOf(GETSUBDIRECTORIES(folder() + "*.*")), QStringList({"Alpha.folder", "beta", "zeta"}));
    EXPECT_TRUE(GETSUBDIRECTORIES(folder() + "zeta" + sep + "*.*").isEmptyArray());
}

TEST(Attributes, LettersInTheirFixedOrder)
{
    // The letters come out in alphabetical order whatever the order of the bits: 0x20, 0x2 and 0x1
    // give AHR. The bits 0x400, 0x8 and 0x40 have no letter and add nothing.
    struct Case { quint32 bits; const char *letters; } cases[] = {
        {0, ""}, {0x80, "N"}, {0x10, "D"}, {0x20 | 0x2 | 0x1, "AHR"}, {0x10 | 0x2 | 0x4, "DHS"},
        {0x1 | 0x2 | 0x4 | 0x10 | 0x20 | 0x80 | 0x100 | 0x800, "ACDHNRST"}, {0x400 | 0x8 | 0x40, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FINDFILEATTRIBUTES(c.bits), QString(c.letters)) << c.bits;
}

TEST(Dates, FileTimesInLocalTime)
{
    // Tokyo is nine hours ahead of UTC, so 23:30 on 31 December is 08:30 on 1 January there. The
    // zone belongs to the whole process and is restored afterwards; tzset makes the C library
    // notice either change. A null value means TZ was not set, which differs from set but empty.
    const QByteArray savedTz = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    const qint64 lateOnNewYearsEve = sys::toWindowsFileTime(QDateTime(QDate(2023, 12, 31), QTime(23, 30), Qt::UTC));
    EXPECT_EQ(WINFILE2ANSILOCALTIME(lateOnNewYearsEve), QString("20240101"));
    if (savedTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedTz);
    tzset();
    EXPECT_EQ(WINFILE2ANSILOCALTIME(-5), QString());
    EXPECT_EQ(DATE2ANSIFORMAT(QDate(2001, 2, 3)), QString("20010203"));
    EXPECT_EQ(DATE2ANSIFORMAT(QDate(1999, 12, 31)), QString("19991231"));
    // The year is not padded: 812 gives seven characters instead of eight.
    EXPECT_EQ(DATE2ANSIFORMAT(QDate(812, 1, 1)), QString("8120101"));
}

class Drives : public ::testing::Test {
protected:
    void SetUp() override
    {
        sys::Volume root{"/", "SYSTEM", "ext4", "/dev/sda1", true, false, ""};
        sys::Volume cd{"/media/cdrom/", "PHOTOS 2001", "iso9660", "/dev/sr0", true, true, ""};
        sys::Volume empty{"/media/usb/", "", "vfat", "/dev/sdb1", false, true, ""};
        sys::Volume share{"/mnt/share/", "", "nfs", "nas:/pictures", true, false, ""};
        // Captured by value, because the four volumes are locals of SetUp and the provider is
        // called after it has returned.
        sys::setVolumeProvider([=] { return std::vector<sys::Volume>{root, cd, empty, share}; });
    }
    void TearDown() override { sys::setVolumeProvider({}); }
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scope{&answerer};
};

TEST_F(Drives, ValidDrivesLabelsAndMedia)
{
    // /media/usb/ is left out because its first flag is false: no medium is ready there.
    EXPECT_EQ(namesOf(GETVALIDDRIVES()), QStringList({"/", "/media/cdrom/", "/mnt/share/"}));
    EXPECT_EQ(GETVOLUMELABEL("/media/cdrom/"), QString("PHOTOS 2001"));
    EXPECT_EQ(GETVOLUMELABEL("/"), QString("SYSTEM"));
    EXPECT_EQ(GETVOLUMELABEL("/mnt/share/"), QString());
    EXPECT_TRUE(answerer.messages.empty());
    // The share is found without its final separator too. An unknown or empty root gives x.
    struct Case { const char *root; const char *code; } cases[] = {
        {"/", "1"}, {"/media/cdrom/", "3"}, {"/media/usb/", "4"}, {"/mnt/share", "2"}, {"/nowhere/", "x"}, {"", "x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GETMEDIATYPE(c.root), QString(c.code)) << c.root;
}

TEST_F(Drives, UnreadableVolumeShowsTheSystemReason)
{
    for (const char *root : {"/media/usb/", "/nowhere/"}) {
        answerer.clear();
        EXPECT_EQ(GETVOLUMELABEL(root), QString());
        ASSERT_EQ(answerer.messages.size(), 1u);
        EXPECT_TRUE(answerer.messages[0].text.startsWith("\r\nError: ")) << root;
        // The prefix alone is nine characters long, so a greater length proves that a reason
        // follows it.
        EXPECT_GT(answerer.messages[0].text.size(), 9);
        EXPECT_EQ(answerer.messages[0].owner, nullptr);
        EXPECT_EQ(answerer.messages[0].caption, QString("Error"));
    }
}

// Volumes whose file systems have no label; the medium's label writer is ours.
class UnlabelledVolumes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Kept labels live in the user's settings and outlast a test, so those of an earlier one
        // are removed first.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Orvan", "Lumetra")
            .remove(sys::settingsRootGroup() + "/" + volumeLabelsSection());
        sys::Volume usb{"/media/usb/", "", "vfat", "/dev/sdb1", true, true, "1234-ABCD"};
        sys::Volume other{"/media/other/", "", "ext4", "/dev/sdc1", true, true, "0b7c9a52-3e2f-4b5e-9f1a-6d2e8c4a1b00"};
        sys::Volume share{"/mnt/share/", "", "nfs", "nas:/pictures", true, false, ""};
        sys::Volume gone{"/media/cdrom/", "", "iso9660", "/dev/sr0", false, true, "2001-05-05"};
        volumes = {usb, other, share, gone};
        // The provider reads the member when it is called, so a test can change volumes and the
        // next query sees it.
        sys::setVolumeProvider([this] { return volumes; });
        // Stands in for the medium and records the attempt before deciding. With mediumTakes false
        // it refuses with EACCES; with readsBack false it reports success but leaves the mounted
        // label as it was.
        sys::setVolumeLabelWriter([this](const sys::Volume &v, const QString &label) {
            writes << v.root + "=" + label;
            if (!mediumTakes) {
                sys::setLastError(EACCES);
                return false;
            }
            for (sys::Volume &mounted : volumes)
                if (mounted.root == v.root && readsBack)
                    mounted.label = label.toUpper(); // as FAT keeps it
            return true;
        });
    }
    void TearDown() override
    {
        sys::setVolumeLabelWriter({});
        sys::setVolumeProvider({});
    }
    // Looks into the settings directly, past GETVOLUMELABEL, to tell a kept label from one read
    // off the medium. No value means that nothing is stored or the section did not open.
    std::optional<QString> kept(const sys::Volume &v) const
    {
        const auto section = sys::SettingsSection::open(volumeLabelsSection());
        return section ? section->readText(sys::volumeKey(v)) : std::nullopt;
    }

    std::vector<sys::Volume> volumes;
    QStringList writes;
    bool mediumTakes = false;
    bool readsBack = true;
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scope{&answerer};
};

TEST_F(UnlabelledVolumes, ALabelTheMediumRefusesIsKeptForThatFileSystem)
{
    EXPECT_EQ(GETVOLUMELABEL("/media/usb/"), QString());
    EXPECT_EQ(setVolumeLabel("/media/usb/", "Holiday"), QString("Holiday"));
    EXPECT_EQ(writes, QStringList{"/media/usb/=Holiday"});
    EXPECT_EQ(GETVOLUMELABEL("/media/usb/"), QString("Holiday"));
    // The root is matched with or without its final separator.
    EXPECT_EQ(GETVOLUMELABEL("/media/usb"), QString("Holiday"));
    EXPECT_EQ(GETVOLUMELABEL("/media/other/"), QString());
    EXPECT_EQ(kept(volumes[0]), std::optional<QString>("Holiday"));

    // The same stick plugged in elsewhere is the same file system.
    volumes[0].root = "/media/me/stick/";
    volumes[0].device = "/dev/sdd1";
    EXPECT_EQ(GETVOLUMELABEL("/media/me/stick/"), QString("Holiday"));

    // A share has no UUID: its device and mount point name it.
    EXPECT_EQ(setVolumeLabel("/mnt/share/", "NAS"), QString("NAS"));
    EXPECT_EQ(GETVOLUMELABEL("/mnt/share/"), QString("NAS"));
    volumes[2].root = "/mnt/elsewhere/";
    // The new mount point makes a different key, so the label kept for the old one is not found.
    EXPECT_EQ(GETVOLUMELABEL("/mnt/elsewhere/"), QString());

    // A label the medium gets later is its own and wins.
    volumes[0].label = "REAL";
    EXPECT_EQ(GETVOLUMELABEL("/media/me/stick/"), QString("REAL"));
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(UnlabelledVolumes, ALabelWrittenOntoTheMediumIsWhatItReadsBack)
{
    mediumTakes = true;
    // The answer is what the medium reads back, here in upper case, and so nothing needs to be
    // kept in the settings.
    EXPECT_EQ(setVolumeLabel("/media/usb/", "Holiday"), QString("HOLIDAY"));
    EXPECT_EQ(GETVOLUMELABEL("/media/usb/"), QString("HOLIDAY"));
    EXPECT_EQ(kept(volumes[0]), std::nullopt);

    // Written, but the system does not show it yet: kept as well, so it is answered at once.
    readsBack = false;
    EXPECT_EQ(setVolumeLabel("/media/other/", "Summer"), QString("Summer"));
    EXPECT_EQ(GETVOLUMELABEL("/media/other/"), QString("Summer"));
    EXPECT_EQ(writes, (QStringList{"/media/usb/=Holiday", "/media/other/=Summer"}));
}

TEST_F(UnlabelledVolumes, NoLabelForAVolumeThatIsNotThere)
{
    // The refusals differ by their error: no medium in the drive, no such volume, and an empty
    // label for a volume that is ready.
    struct Case { const char *root; QString label; int error; } cases[] = {
        {"/media/cdrom/", "X", ENOMEDIUM}, {"/nowhere/", "X", ENOENT}, {"/media/usb/", "", EINVAL},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so that an error left by the one before cannot satisfy the check.
        sys::setLastError(0);
        EXPECT_EQ(setVolumeLabel(c.root, c.label), QString()) << c.root;
        EXPECT_EQ(sys::lastError(), c.error) << c.root;
    }
    // All three were turned down before the writer was called.
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_EQ(kept(volumes[3]), std::nullopt);
    EXPECT_TRUE(answerer.messages.empty());
}

TEST(RealDrives, RootIsAlwaysThereAndTheCurrentFolderStays)
{
    // Looking through the drives must not move the process to another current folder.
    const QString before = QDir::currentPath();
    const rt::Value drives = GETVALIDDRIVES();
    ASSERT_GE(drives.size(), 1);
    EXPECT_EQ(drives.at(0).toString(), QDir::toNativeSeparators(QDir::rootPath()));
    EXPECT_EQ(QDir::currentPath(), before);
}

} // namespace
