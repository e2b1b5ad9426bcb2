// Stored thumbnails and adding image files from a fake drive.
#include "archivefixture.h"

#include "archives/addimages.h"
#include "archives/createthumb.h"
#include "archives/enterlabelwin.h"
#include "common/fulldisk.h"
#include "common/testutil.h"
#include "engine/imagefiles.h"
#include "foundation/directory.h"
#include "platform/system/lasterror.h"
#include "platform/runtime/workpool.h"
#include "platform/system/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <cerrno>

using namespace archivefixture;

namespace {

// Takes the texts of the next error list into shown and closes it.
void collectErrorList(QStringList &shown)
{
    // The handler is only registered here and runs later, while the error list is open inside the
    // run. It writes through the reference, so the caller's list must live until then, and a test
    // has to call this before addImagesToEnd.
    onNextModal("SHOWERRORSWIN", [&shown](QWidget *w) {
        auto *list = w->findChild<QListWidget *>("ERRORSLB");
        for (int i = 0; list && i < list->count(); ++i)
            shown << list->item(i)->text();
        w->findChild<QPushButton *>("PBCLOSE")->click();
    });
}

class AddImagesTest : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        // The root ends in a separator. Tests append relative names to it directly, and
        // root_.size() - 1 is the index of that separator, so cutting a file name there gives the
        // path on the volume with its leading slash.
        root_ = path("drive") + QDir::separator();
        ASSERT_TRUE(QDir().mkpath(root_ + "photos"));
    }
    QString root_;
};

TEST_F(AddImagesTest, ThumbnailFitsTheBoxAndDecodes)
{
    // The box is 80 x 80, the proportions are kept and small images are not enlarged. 400 x 200
    // shrinks by 0.2 to 80 x 40, 60 x 30 stays as it is, and 81 x 200 shrinks by 0.4 to 32 x 80.
    // 1000 x 4 would become 0.32 high and is held at 1, since an image of height 0 could not be
    // stored.
    struct Case { int w, h, tw, th; } cases[] = {
        {400, 200, 80, 40}, {60, 30, 60, 30}, {100, 100, 80, 80}, {1000, 4, 80, 1}, {81, 200, 32, 80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1x%2").arg(c.w).arg(c.h).toStdString());
        const QString file = path(QString("img%1x%2.png").arg(c.w).arg(c.h));
        ASSERT_TRUE(writeImage(file, c.w, c.h));
        QByteArray thumb;
        QDate date;
        int w = 0, h = 0;
        qint64 size = 0;
        // Starts with old text so that the check below proves a success clears the error instead
        // of leaving it alone.
        QString error = "stale";
        ASSERT_TRUE(CREATETHUMB(file, thumb, date, w, h, size, error));
        EXPECT_EQ(error, QString());
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(size, QFileInfo(file).size());
        EXPECT_EQ(date, QFileInfo(file).lastModified().date());
        // The two bytes that open a JPEG stream: the thumbnail is JPEG although the source here is
        // a PNG.
        ASSERT_TRUE(thumb.startsWith("\xFF\xD8"));
        const QImage decoded = QImage::fromData(thumb, "JPG");
        EXPECT_EQ(decoded.size(), QSize(c.tw, c.th));
    }
    QByteArray thumb;
    QDate date;
    int w = 0, h = 0;
    qint64 size = 0;
    QString error;
    ASSERT_TRUE(testutil::writeFile(path("bad.jpg"), "not an image"));
    EXPECT_FALSE(CREATETHUMB(path("bad.jpg"), thumb, date, w, h, size, error));
    // Only the start and the end of the text are fixed; the reason between them is left open.
    EXPECT_TRUE(error.startsWith("File: " + path("bad.jpg") + " Error: ")) << error.toStdString();
    EXPECT_TRUE(error.endsWith(" - Thumbnail not added"));
}

// A copy of one archive record, detached from the server, so a test can compare it after the
// archive was changed or closed. keys stays an rt::Value to let an empty array be told from no
// value.
struct Rec {
    QString label, media, folder, file, full;
    int size, width, height;
    rt::Value keys;
    QString comments;
    QByteArray rgb;
};

// Opens the archive by name instead of using the server a test may still hold. If that fails, the
// expectation is recorded and the result is empty, so the caller's check of the record count fails
// too.
std::vector<Rec> records(const QString &name)
{
    std::vector<Rec> out;
    ArchServerPtr db = OPENARCHIVE(nullptr, name);
    EXPECT_TRUE(db);
    if (!db)
        return out;
    // Order 0 walks the records as they were appended, which is what lets tests compare recs[i]
    // with files[i].
    db->SetOrder(0);
    // Label, folder and file name are trimmed because their fields are padded to a fixed width.
    // FULLPATH is taken as it is, so stray padding there would show up in the comparisons.
    for (db->GoTop(); !db->EoF(); db->Skip(1))
        out.push_back({db->FIELDGET("VLABEL").toString().trimmed(), db->FIELDGET("MEDIA").toString(),
                       db->FIELDGET("PATH").toString().trimmed(), db->FIELDGET("FILENAME").toString().trimmed(),
                       db->FIELDGET("FULLPATH").toString(), int(db->FIELDGET("SIZE").toInt()),
                       int(db->FIELDGET("WIDTH").toInt()), int(db->FIELDGET("HEIGHT").toInt()), db->FIELDGET("KEYS"),
                       db->FIELDGET("COMMENTS").toString(), db->fieldGetBytes("RGB")});
    return out;
}

TEST_F(AddImagesTest, AddsSkipsAndRefreshes)
{
    FakeDrives drives;
    drives.add(root_, "PHOTOS");
    QStringList files;
    for (int i = 0; i < 5; ++i) {
        // Each picture gets its own width, 100 to 300 in steps of 50, so a record holding another
        // file's facts would be noticed.
        files << root_ + QString("photos/p%1.jpg").arg(i);
        ASSERT_TRUE(writeImage(files.last(), 100 + 50 * i, 90, i));
    }
    files << root_ + "top.png";
    ASSERT_TRUE(writeImage(files.last(), 40, 30));
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    // Count the two hooks. Both are to run once for a run that adds records; the rebuild hook must
    // stay quiet when files are only skipped or refreshed, which is why its count remains 1
    // further down.
    int rebuilds = 0, afterRebuild = 0;
    AddImagesHooks hooks{[&] { ++rebuilds; }, [&] { ++afterRebuild; }};

    AddImagesOutcome out = addImagesToEnd(nullptr, *db, files, false, hooks);
    EXPECT_EQ(out.added, 6);
    EXPECT_EQ(messageTexts(answers_), QStringList{"6 file(s) added\n\r"});
    EXPECT_EQ(answers_.messages[0].caption, QString("Info"));
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(afterRebuild, 1);
    std::vector<Rec> recs = records(archiveName());
    ASSERT_EQ(recs.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const Rec &r = recs[size_t(i)];
        EXPECT_EQ(r.label, QString("PHOTOS"));
        EXPECT_EQ(r.media, QString("1"));
        EXPECT_EQ(r.folder, i < 5 ? QString("/photos/") : QString("/"));
        EXPECT_EQ(r.full, r.folder + r.file);
        // FULLPATH starts with a slash and root_ already ends in one, so the first character is
        // dropped: "/photos/p0.jpg" becomes root_ + "photos/p0.jpg".
        EXPECT_EQ(root_ + r.full.mid(1), files[i]);
        EXPECT_EQ(r.size, QFileInfo(files[i]).size());
        EXPECT_EQ(r.width, i < 5 ? 100 + 50 * i : 40);
        EXPECT_EQ(r.height, i < 5 ? 90 : 30);
        // A new record holds an empty array of keywords, not a missing value.
        EXPECT_EQ(r.keys, rt::Value::array());
        EXPECT_EQ(r.comments, QString());
        const QImage thumb = QImage::fromData(r.rgb, "JPG");
        ASSERT_FALSE(thumb.isNull());
        EXPECT_LE(thumb.width(), 80);
        EXPECT_LE(thumb.height(), 80);
    }

    // Again without refreshing: nothing written, the tree left alone.
    answers_.clear();
    out = addImagesToEnd(nullptr, *db, files, false, hooks);
    EXPECT_EQ(out.skipped, 6);
    EXPECT_EQ(messageTexts(answers_), QStringList{"6 file(s) skipped (refresh flag was off)\n\r"});
    EXPECT_EQ(rebuilds, 1);

    // Refreshing keeps the keywords, clears the comments and takes the new file facts.
    ASSERT_TRUE(db->LOCATEREC("1", "PHOTOS", "/photos/p0.jpg"));
    // Puts a keyword and a comment on the record found by LOCATEREC, since a refresh treats the
    // two differently. They are committed first, so the refresh meets them as stored values.
    EXPECT_TRUE(db->FIELDPUT("KEYS", rt::Value::array({"sea"})));
    EXPECT_TRUE(db->FIELDPUT("COMMENTS", QString("note")));
    ASSERT_TRUE(db->Commit());
    // Only this file changes, yet all six count as refreshed below: a refresh does not depend on
    // the file being different.
    ASSERT_TRUE(writeImage(files[0], 300, 150, 9));
    answers_.clear();
    out = addImagesToEnd(nullptr, *db, files, true, hooks);
    EXPECT_EQ(out.refreshed, 6);
    EXPECT_EQ(messageTexts(answers_), QStringList{"6 file(s) refreshed\n\r"});
    EXPECT_EQ(rebuilds, 1);
    recs = records(archiveName());
    ASSERT_EQ(recs.size(), 6u);
    EXPECT_EQ(recs[0].keys, rt::Value::array({"sea"}));
    EXPECT_EQ(recs[0].comments, QString());
    EXPECT_EQ(recs[0].width, 300);
    // 300 x 150 shrinks by 80/300 to 80 x 40, so the thumbnail comes from the new picture and not
    // from the old 100 x 90 one.
    EXPECT_EQ(QImage::fromData(recs[0].rgb, "JPG").size(), QSize(80, 40));
}

TEST_F(AddImagesTest, UnreadableFilesAreListedAndTheOthersAdded)
{
    FakeDrives drives;
    drives.add(root_, "PHOTOS");
    // The names are out of alphabetical order on purpose: the error list shows a.jpg before b.jpg
    // although b.jpg is handled first. The good file stands between them to show that an error
    // does not end the run.
    const QStringList files = {root_ + "photos/b.jpg", root_ + "photos/good.png", root_ + "photos/a.jpg"};
    ASSERT_TRUE(testutil::writeFile(files[0], "junk"));
    ASSERT_TRUE(writeImage(files[1], 20, 20));
    ASSERT_TRUE(testutil::writeFile(files[2], ""));
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    QStringList shown;
    collectErrorList(shown);
    // Empty hooks have to be accepted even when a file is added and a rebuild would be announced.
    const AddImagesOutcome out = addImagesToEnd(nullptr, *db, files, false, {});
    EXPECT_EQ(out.added, 1);
    ASSERT_EQ(out.errors.size(), 2);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].startsWith("File: " + files[2])) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith("File: " + files[0]));
    EXPECT_EQ(messageTexts(answers_), QStringList{"1 file(s) added\n\r"});
    EXPECT_EQ(records(archiveName()).size(), 1u);
}

TEST_F(AddImagesTest, AFullDiskIsToldOncePerFileAsAFullDisk)
{
    testutil::FullDisk disk(256);
    if (!disk.ok())
        GTEST_SKIP() << disk.reason();
    FakeDrives drives;
    drives.add(root_, "PHOTOS");
    const QStringList files = {root_ + "photos/a.jpg", root_ + "photos/b.jpg"};
    // The pictures lie on the ordinary drive, so filling the small disk affects the archive alone
    // and the files stay readable.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(writeImage(files[i], 300, 200, i));
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, disk.path("arch"));
    ASSERT_TRUE(db);
    // Filled only after the archive exists. Filled earlier, creating the archive would fail and no
    // record would be attempted.
    ASSERT_TRUE(disk.fill());
    QStringList shown;
    collectErrorList(shown);
    const AddImagesOutcome out = addImagesToEnd(nullptr, *db, files, false, {});
    EXPECT_EQ(out.added, 0);
    ASSERT_EQ(shown.size(), 2) << shown.join('\n').toStdString();
    for (int i = 0; i < 2; ++i) {
        // The full text is compared, so the reason must name the memo file and the full disk. The
        // second file is still tried after the first has failed, which gives one entry per file.
        EXPECT_EQ(shown[i], "File: " + files[i] + " Failed to write database record (Cannot write memo file "
                                + disk.path("arch.fpt") + ": the disk is full) - Thumbnail not added");
    }
    db->SetOrder(0);
    // Going to the top of an empty table succeeds and leaves the server at the end of file.
    EXPECT_TRUE(db->GoTop());
    EXPECT_TRUE(db->EoF()); // nothing half-written is left to be shown
}

// The stored thumbnails are made on the worker pool ahead of the run; the archive must end up as
// when each file is made at its turn: the same records in file order, each with the bytes
// CREATETHUMB gives for its file, the same errors in the same order, skipped files skipped.
TEST_F(AddImagesTest, ThumbnailsMadeOnThePoolGiveTheRecordsOfTheSerialRun)
{
    FakeDrives drives;
    drives.add(root_, "PHOTOS");
    QStringList files;
    // Every third file is a PNG, the others JPEG. Files 7 and 15 are unreadable, one with each
    // extension. The sizes differ from file to file, so a thumbnail stored with the wrong record
    // would not match its expected bytes.
    for (int i = 0; i < 24; ++i) {
        const QString name = QString("photos/f%1.%2").arg(i, 2, 10, QChar('0')).arg(i % 3 == 0 ? "png" : "jpg");
        files << root_ + name;
        if (i == 7 || i == 15)
            ASSERT_TRUE(testutil::writeFile(files.last(), "no picture"));
        else
            ASSERT_TRUE(writeImage(files.last(), 60 + 37 * i, 300 - 9 * i, i));
    }
    // f04 now stands at entries 4 and 10 and the list has 25 entries. The bad f07 stays at entry
    // 7, while the bad f15 moves from 15 to 16.
    files.insert(10, files[4]); // the same file twice: added once, then skipped

    // What one file at a time gives: CREATETHUMB called for each file in turn.
    QHash<QString, QByteArray> expected;
    QStringList expectedErrors, firstErrors, inOrder; // inOrder: each file made, at its first place
    // Counts list entries that can be made, 23 with the doubled file, whereas inOrder holds each
    // file once, 22. The difference is what the skipped and refreshed counts below rest on.
    int madeEntries = 0;
    for (int i = 0; i < int(files.size()); ++i) {
        const QString &f = files[i];
        QByteArray thumb;
        QDate date;
        int w = 0, h = 0;
        qint64 size = 0;
        QString error;
        if (CREATETHUMB(f, thumb, date, w, h, size, error)) {
            ++madeEntries;
            if (!inOrder.contains(f))
                inOrder << f;
            expected.insert(f, thumb);
        } else {
            expectedErrors << error;
            // The same bound as files.mid(0, 12) in the runs below. Of the two bad files only f07,
            // at entry 7, falls inside it.
            if (i < 12)
                firstErrors << error;
        }
    }
    ASSERT_EQ(expectedErrors.size(), 2);
    ASSERT_EQ(firstErrors.size(), 1);
    ASSERT_EQ(inOrder.size(), 22);

    // The first twelve entries (the doubled file among them) first, then the whole list: the
    // files already archived are passed over while later ones are being made.
    struct Run { int workers; bool refresh; } runs[] = {{1, false}, {8, false}, {8, true}, {3, true}, {15, false}};
    for (const Run &run : runs) {
        SCOPED_TRACE(QString("%1 workers, refresh %2").arg(run.workers).arg(run.refresh).toStdString());
        // The worker count is global to the program, so it is set before each run and put back to
        // 0 at the end of the test. With one worker the result has to be the same as with fifteen.
        rt::setWorkerCount(run.workers);
        // Worker count and refresh flag make the name unique, as in arch80 and arch81, so every
        // run starts from an empty archive.
        const QString name = archiveName(QString("arch%1%2").arg(run.workers).arg(run.refresh));
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, name);
        ASSERT_TRUE(db);
        auto closeErrors = [&] {
            onNextModal("SHOWERRORSWIN", [](QWidget *w) { w->findChild<QPushButton *>("PBCLOSE")->click(); });
        };
        // A handler answers one dialog only. Each half of the run has a bad file and opens an
        // error list, so it is registered again before the second call.
        closeErrors();
        AddImagesOutcome out = addImagesToEnd(nullptr, *db, files.mid(0, 12), false, {});
        const int firstAdded = out.added;
        // Twelve entries less the unreadable f07 and the second f04 leave 10 added; the second f04
        // is the one skipped.
        EXPECT_EQ(firstAdded, 10);
        EXPECT_EQ(out.skipped, 1);
        EXPECT_EQ(out.errors, firstErrors);
        closeErrors();
        out = addImagesToEnd(nullptr, *db, files, run.refresh, {});
        EXPECT_EQ(out.added, 22 - firstAdded);
        // The second call adds the remaining 12 files. Of the 23 entries that can be made, 11 are
        // then already archived: the 10 from the first call, with f04 met twice. They count as
        // skipped or as refreshed, depending on the flag.
        EXPECT_EQ(out.skipped, run.refresh ? 0 : madeEntries - out.added);
        EXPECT_EQ(out.refreshed, run.refresh ? madeEntries - out.added : 0);
        EXPECT_EQ(out.errors, expectedErrors);
        // Lets go of the archive before records() opens it by name.
        db.reset();
        const std::vector<Rec> recs = records(name);
        ASSERT_EQ(recs.size(), 22u);
        for (size_t i = 0; i < recs.size(); ++i) {
            const QString file = root_ + recs[i].full.mid(1);
            EXPECT_EQ(file, inOrder[int(i)]);
            // Compared byte for byte and looked up by file name, so a thumbnail finished early by
            // another worker cannot pass under the wrong record.
            EXPECT_EQ(recs[i].rgb, expected.value(file)) << file.toStdString();
            EXPECT_EQ(recs[i].size, QFileInfo(file).size());
        }
    }
    rt::setWorkerCount(0);
}

TEST_F(AddImagesTest, UnknownMediumEndsTheRunAfterCommitting)
{
    FakeDrives drives;
    drives.add(root_, "PHOTOS");
    // This volume is mounted inside the first one, so a file under ram must be matched to the
    // deeper root and not to PHOTOS. Its tmpfs type is what the run cannot classify.
    drives.add(root_ + "ram", "RAM", "tmpfs", "tmpfs");
    ASSERT_TRUE(QDir().mkpath(root_ + "ram"));
    // c.png lies on the good volume but comes after the unknown one. It must not be added, since
    // the run ends there and does not pass over the file.
    const QStringList files = {root_ + "photos/a.png", root_ + "ram/b.png", root_ + "photos/c.png"};
    for (const QString &f : files)
        ASSERT_TRUE(writeImage(f, 10, 10));
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    const AddImagesOutcome out = addImagesToEnd(nullptr, *db, files, false, {});
    EXPECT_TRUE(out.stopped);
    // The reason for stopping is told first, then the summary for the one file that was added
    // before it.
    EXPECT_EQ(messageTexts(answers_),
              (QStringList{"Unknown media type for drive " + root_ + "ram/", "1 file(s) added\n\r"}));
    EXPECT_EQ(records(archiveName()).size(), 1u);
}

TEST_F(AddImagesTest, UnlabelledMediumIsLabelledOnce)
{
    FakeDrives drives;
    drives.add(root_, "", "vfat", "/dev/sdz1", true);
    int writes = 0;
    // Plays the part of the medium: it writes the label into the fake volume. The next files then
    // find a label, so the dialog and the writer are needed only once for three files.
    setVolumeLabelWriter([&](const QString &root, const QString &label) {
        ++writes;
        EXPECT_EQ(root, root_);
        drives.volumes[0].label = label;
        return true;
    });
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files << root_ + QString("photos/%1.png").arg(i);
        ASSERT_TRUE(writeImage(files.last(), 10, 10));
    }
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    QString caption;
    onNextModal("ENTERLABELWIN", [&](QWidget *w) {
        caption = w->windowTitle();
        // The first 11 characters are two spaces and HOLIDAY20. Trimming after the cut leaves the
        // nine letters and digits expected in the records; trimming first would have kept
        // HOLIDAY2005.
        w->findChild<QLineEdit *>("LABEL")->setText("  HOLIDAY2005X");
        w->findChild<QPushButton *>("PBOK")->click();
    });
    const AddImagesOutcome out = addImagesToEnd(nullptr, *db, files, false, {});
    // The writer holds references to locals of this test, so it is taken out before they go.
    setVolumeLabelWriter({});
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(caption, "Media label not found for drive " + root_);
    EXPECT_EQ(out.added, 3);
    for (const Rec &r : records(archiveName())) {
        EXPECT_EQ(r.label, QString("HOLIDAY20"));
        EXPECT_EQ(r.media, QString("4"));
    }
}

TEST_F(AddImagesTest, UnlabelledVolumeKeepsTheLabelGivenAndIsFoundByIt)
{
    struct Case { bool mediumTakes; QString typed; QString volumeLabel; } cases[] = {
        {false, "Ürlaub 2005", "Ürlaub 2005"}, // the medium refuses: Lumetra keeps the label
        {true, "Holiday", "HOLIDAY"},         // written onto the medium, which keeps it in capitals
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Both cases use a volume with the same uuid. A label kept in the settings by the first
        // case, or by an earlier run, would be found again and the dialog would not open.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Orvan", "Lumetra")
            .remove(sys::settingsRootGroup() + "/" + volumeLabelsSection());
        FakeDrives drives;
        drives.add(root_, "", "vfat", "/dev/sdz1", true).uuid = "ABCD-1234";
        // This writer receives the volume, not a root path as in the test above. A refusal here is
        // no error for the user: the label typed is kept and the three files are still added.
        sys::setVolumeLabelWriter([&](const sys::Volume &, const QString &label) {
            if (!c.mediumTakes) {
                sys::setLastError(EACCES);
                return false;
            }
            drives.volumes[0].label = label.toUpper();
            return true;
        });
        QStringList files;
        for (int i = 0; i < 3; ++i) {
            files << root_ + QString("photos/%1.png").arg(i);
            ASSERT_TRUE(writeImage(files.last(), 10, 10));
        }
        // Both cases use one archive name. Without the old table in place, CREATENEWARCHIVE has
        // nothing to replace and no question to ask.
        QFile::remove(archiveName() + ".dbf");
        ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
        ASSERT_TRUE(db);
        onNextModal("ENTERLABELWIN", [&](QWidget *w) {
            w->findChild<QLineEdit *>("LABEL")->setText(c.typed);
            w->findChild<QPushButton *>("PBOK")->click();
        });
        answers_.clear();
        AddImagesOutcome out = addImagesToEnd(nullptr, *db, files, false, {});
        EXPECT_EQ(out.added, 3);
        EXPECT_EQ(messageTexts(answers_), QStringList{"3 file(s) added\n\r"});
        // In the second case "Holiday" was typed but the medium holds "HOLIDAY"; the label read
        // back must be the medium's spelling, and the records must match that one.
        EXPECT_EQ(GETVOLUMELABEL(root_), c.volumeLabel);
        for (const Rec &r : records(archiveName()))
            EXPECT_TRUE(labelMatchesStored(c.volumeLabel, r.label)) << r.label.toStdString();

        // From now on the volume has its label: no question, and the records are found by it.
        int asked = 0;
        // A label dialog should not appear now, but if it did, its modal loop would hang the test.
        // The timer looks every 10 ms, counts such a dialog and cancels it, so the test fails on
        // the count instead.
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto *w = QApplication::activeModalWidget(); w && w->findChild<QPushButton *>("PBCANCEL")) {
                ++asked;
                w->findChild<QPushButton *>("PBCANCEL")->click();
            }
        });
        guard.start(10);
        answers_.clear();
        out = addImagesToEnd(nullptr, *db, files, false, {});
        guard.stop();
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(out.skipped, 3);
        EXPECT_EQ(db->RecCount(), 3u);
        // The path is cut from the trailing separator of root_ on, which gives "/photos/0.png",
        // the form stored in FULLPATH.
        for (const QString &f : files)
            EXPECT_TRUE(db->LOCATEREC("4", GETVOLUMELABEL(root_), f.mid(root_.size() - 1))) << f.toStdString();
        sys::setVolumeLabelWriter({});
    }
}

TEST_F(AddImagesTest, LabelDialogCutsTrimsAndStaysOpenUntilALabelIsGiven)
{
    // typed: the edit's text; takes: the volume accepts a label; sent: what is handed to the
    // volume ("" when nothing is); label: NEWLABEL after OK; box: the error box shown.
    struct Case { QString typed; bool takes; QString sent; QString label; QString box; } cases[] = {
        {"  HOLIDAY2005X", true, "HOLIDAY20", "HOLIDAY20", ""},    // cut to 11 characters, then trimmed
        {"Ürlaub", true, "Ürlaub", "Ürlaub", ""},
        {"ABCDEFGHIJ\U0001F600", true, "ABCDEFGHIJ", "ABCDEFGHIJ", ""}, // the cut would halve the letter
        {"ABCDEFGHI\U0001F600", true, "ABCDEFGHI\U0001F600", "ABCDEFGHI\U0001F600", ""},
        {"   ", true, "", "", "Please enter a label"},
        {"", true, "", "", "Please enter a label"},
        {"CDROM", false, "CDROM", "", "\r\nError: " + sys::errorText(EROFS)},
    };
    // The limit of 11 counts UTF-16 units. Ten letters and an emoji make 12, and a cut at 11 would
    // split the emoji's two units, so it is dropped whole. Nine letters and an emoji make exactly
    // 11 and pass unchanged.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QStringList sent;
        setVolumeLabelWriter([&](const QString &root, const QString &label) {
            sent << root + "=" + label;
            // Set for every case, though only a refused label may show it: where the label is
            // taken, no box is expected.
            sys::setLastError(EROFS);
            return c.takes;
        });
        answers_.clear();
        // The dialog is not executed; its button methods are called directly, so its state can be
        // read after OK while it still counts as open.
        ENTERLABELWIN dialog(nullptr, root_);
        dialog.findChild<QLineEdit *>("LABEL")->setText(c.typed);
        dialog.PBOK();
        setVolumeLabelWriter({});
        // A blank label must be caught before the volume is touched, so nothing at all is sent for
        // it.
        EXPECT_EQ(sent, c.sent.isEmpty() ? QStringList{} : QStringList{root_ + "=" + c.sent});
        EXPECT_EQ(dialog.NEWLABEL(), c.label);
        EXPECT_EQ(messageTexts(answers_), c.box.isEmpty() ? QStringList{} : QStringList{c.box});
        // Without a label the dialog stays open: only Cancel ends it then.
        EXPECT_EQ(dialog.dialogResult(), c.label.isEmpty() ? 0 : 1);
        if (c.label.isEmpty()) {
            // The result is 0 while the dialog is open, 1 after an accepted label and -1 after
            // Cancel.
            dialog.PBCANCEL();
            EXPECT_EQ(dialog.dialogResult(), -1);
        }
    }
}

TEST_F(AddImagesTest, CancelledLabelKeepsWhatWasAdded)
{
    FakeDrives drives;
    drives.add(root_, "FIXED");
    // An unlabelled volume below the labelled one. The question therefore comes up only at the
    // third file, after two have been added.
    drives.add(root_ + "usb", "", "vfat", "/dev/sdy1", true);
    ASSERT_TRUE(QDir().mkpath(root_ + "usb"));
    const QStringList files = {root_ + "photos/a.png", root_ + "photos/b.png", root_ + "usb/c.png"};
    for (const QString &f : files)
        ASSERT_TRUE(writeImage(f, 10, 10));
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    onNextModal("ENTERLABELWIN", [](QWidget *w) { w->findChild<QPushButton *>("PBCANCEL")->click(); });
    int rebuilds = 0;
    const AddImagesOutcome out = addImagesToEnd(nullptr, *db, files, false, {[&] { ++rebuilds; }, {}});
    EXPECT_TRUE(out.stopped);
    EXPECT_EQ(messageTexts(answers_), (QStringList{"Procedure has been stoped by the user", "2 file(s) added\n\r"}));
    // Records were added, so the rebuild is announced although the run was stopped.
    EXPECT_EQ(rebuilds, 1);
    db.reset();
    EXPECT_EQ(records(archiveName()).size(), 2u);
}

// Needs no archive or drive: the check works on field names and values alone, before a record is
// touched.
TEST(UnstorableValues, EveryNumberMustFitItsField)
{
    const QString file = "/media/usb/a.jpg";
    const auto text = [&](const char *what, const char *amount, const char *limit) {
        return "File: " + file + " " + what + " of " + amount + " is too large for the archive (at most " + limit
               + ") - Thumbnail not added";
    };
    // The limits are the largest numbers of nine digits for SIZE and of five for WIDTH and HEIGHT,
    // so each is tried at or just above its edge. 5 << 40 is far beyond 32 bits and must be
    // reported in full, not wrapped round to a small number that fits. Text longer than its field
    // is no problem here, but text in a number field is.
    struct Case { const char *field; rt::Value value; QString problem; } cases[] = {
        {"SIZE", rt::Value(999999999LL), ""},
        {"SIZE", rt::Value(1000000000LL), text("File size", "1000000000 bytes", "999999999 bytes")},
        {"SIZE", rt::Value(5LL << 40), text("File size", "5497558138880 bytes", "999999999 bytes")},
        {"WIDTH", 99999, ""},
        {"WIDTH", 100000, text("Image width", "100000 pixels", "99999 pixels")},
        {"HEIGHT", 100000, text("Image height", "100000 pixels", "99999 pixels")},
        {"HEIGHT", 0, ""},
        {"VLABEL", QString("A LABEL FAR LONGER THAN ELEVEN"), ""},
        {"PATH", "/" + QString(200, 'x') + "/", ""},
        {"FILENAME", QString(80, QChar(0x5199)), ""},
        {"MODDATE", QDate(2005, 7, 1), ""},
        {"RGB", QByteArray(100000, 'x'), ""},
        {"WIDTH", QString("wide"), "File: " + file + " Value of field WIDTH cannot be stored in the archive - Thumbnail not added"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(unstorableValueText(file, {{c.field, c.value}}), c.problem);
        // The first value that does not fit is told, whatever fits around it.
        EXPECT_EQ(unstorableValueText(file, {{"MEDIA", "1"}, {c.field, c.value}, {"SIZE", rt::Value(1LL << 40)}}),
                  c.problem.isEmpty() ? text("File size", "1099511627776 bytes", "999999999 bytes") : c.problem);
    }
}

TEST_F(AddImagesTest, ImagesTheRecordCannotDescribeAreListedAndNotAdded)
{
    FakeDrives drives;
    drives.add(root_, "PHOTOS");
    const QStringList files = {root_ + "photos/wide.png", root_ + "photos/tall.png", root_ + "photos/fine.png"};
    // One pixel more than the 99999 a record can hold, in one direction only, so the files stay
    // small and readable and fail on their dimensions alone.
    ASSERT_TRUE(writeImage(files[0], 100000, 1));
    ASSERT_TRUE(writeImage(files[1], 1, 100000));
    ASSERT_TRUE(writeImage(files[2], 30, 20));
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    QStringList shown;
    collectErrorList(shown);
    int rebuilds = 0;
    AddImagesOutcome out = addImagesToEnd(nullptr, *db, files, false, {[&] { ++rebuilds; }, {}});
    EXPECT_EQ(out.added, 1);
    EXPECT_EQ(messageTexts(answers_), QStringList{"1 file(s) added\n\r"});
    // The list shows tall.png before wide.png although wide.png came first in the run.
    EXPECT_EQ(shown, (QStringList{"File: " + files[1] + " Image height of 100000 pixels is too large for the archive"
                                  " (at most 99999 pixels) - Thumbnail not added",
                                  "File: " + files[0] + " Image width of 100000 pixels is too large for the archive"
                                  " (at most 99999 pixels) - Thumbnail not added"}));
    EXPECT_EQ(rebuilds, 1);
    // No blank record was appended for them: the table holds only the one image.
    EXPECT_EQ(db->RecCount(), 1u);
    std::vector<Rec> recs = records(archiveName());
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].file, QString("fine.png"));
    EXPECT_EQ(recs[0].width, 30);

    // Refreshing with an image that became too wide leaves the record as it was.
    ASSERT_TRUE(db->LOCATEREC("1", "PHOTOS", "/photos/fine.png"));
    ASSERT_TRUE(db->FIELDPUT("COMMENTS", QString("keep me")));
    ASSERT_TRUE(db->Commit());
    // Kept to prove that a refused refresh leaves the old thumbnail in place byte for byte.
    const QByteArray oldThumb = recs[0].rgb;
    ASSERT_TRUE(writeImage(files[2], 100000, 2));
    answers_.clear();
    shown.clear();
    collectErrorList(shown);
    out = addImagesToEnd(nullptr, *db, {files[2]}, true, {});
    EXPECT_EQ(out.refreshed, 0);
    // Nothing was added, refreshed or skipped, so there is no summary box; the error list is the
    // only report.
    EXPECT_EQ(messageTexts(answers_), QStringList{});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("Image width of 100000 pixels")) << shown[0].toStdString();
    recs = records(archiveName());
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].width, 30);
    EXPECT_EQ(recs[0].height, 20);
    EXPECT_EQ(recs[0].comments, QString("keep me"));
    EXPECT_EQ(recs[0].rgb, oldThumb);
}

TEST_F(AddImagesTest, NamesBeyondAsciiAreAddedOnceAndFoundAgain)
{
    FakeDrives drives;
    drives.add(root_, "Ürlaub");
    const QString cjk = QString::fromUtf8("写真/旅行/");
    // Chosen to be easily confused: two files named café.jpg in different folders, and two names
    // that share their first 11 characters and differ only after them. A lookup that compared a
    // shortened name would take one for the other.
    const QStringList files = {
        root_ + "Ürlaub/café.jpg",
        root_ + cjk + "café.jpg",
        root_ + cjk + QString::fromUtf8("富士山の夜明けの写真です.jpg"),
        root_ + cjk + QString::fromUtf8("富士山の夜明けの写真でした.jpg"),
    };
    for (const QString &f : files) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f).path()));
        ASSERT_TRUE(writeImage(f, 20, 10));
    }
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_TRUE(db);
    AddImagesOutcome out = addImagesToEnd(nullptr, *db, files, false, {});
    EXPECT_EQ(out.added, 4);
    answers_.clear();
    // The second run finds the records by the same label and paths. If one were missed, its file
    // would be added again and the count of 4 would be wrong.
    out = addImagesToEnd(nullptr, *db, files, false, {});
    EXPECT_EQ(out.added, 0);
    EXPECT_EQ(out.skipped, 4);
    EXPECT_EQ(messageTexts(answers_), QStringList{"4 file(s) skipped (refresh flag was off)\n\r"});
    EXPECT_EQ(db->RecCount(), 4u);
    for (const QString &f : files) {
        const QString full = f.mid(root_.size() - 1);
        SCOPED_TRACE(full.toStdString());
        ASSERT_TRUE(db->LOCATEREC("1", "Ürlaub", full));
        // A lookup that lands on a similar neighbour would also report success, so the path of the
        // record reached is compared as well.
        EXPECT_EQ(db->FIELDGET("FULLPATH").toString(), full);
        const qsizetype cut = full.lastIndexOf('/');
        // SEEK2REC takes the folder and the file name apart as well as the full path. The slash
        // stays with the folder: "/Ürlaub/" and "café.jpg".
        EXPECT_TRUE(db->SEEK2REC("1", "Ürlaub", full.left(cut + 1), full.mid(cut + 1), full));
        EXPECT_EQ(db->FIELDGET("FULLPATH").toString(), full);
    }
}

TEST_F(AddImagesTest, PerlReadsTheAddedRecords)
{
    if (!testutil::haveProgram("perl"))
        GTEST_SKIP() << "perl is not installed";
    FakeDrives drives;
    drives.add(root_, "PHOTOS");
    ASSERT_TRUE(writeImage(root_ + "photos/a.jpg", 120, 60));
    ArchServerPtr db = CREATENEWARCHIVE(nullptr, archiveName());
    addImagesToEnd(nullptr, *db, {root_ + "photos/a.jpg"}, false, {});
    // Read while the archive is still at hand, to have a length to compare with. The server is
    // then released before the other program opens the table.
    const QByteArray rgb = records(archiveName()).at(0).rgb;
    db.reset();
    // get_record returns the deleted flag ahead of the fields, so $d takes it and is not used. The
    // padding of the label and path is stripped before printing.
    const char *script = "use XBase; my $t = XBase->new($ARGV[0]) or die XBase->errstr;"
                         "my ($d, $l, $p, $w, $r) = $t->get_record(0, qw(VLABEL PATH WIDTH RGB));"
                         "$l =~ s/\\s+$//; $p =~ s/\\s+$//; print \"$l|$p|$w|\", length($r);";
    QByteArray out;
    ASSERT_EQ(testutil::runProgram("perl", {"-e", script, archiveName() + ".dbf"}, &out), 0) << out.toStdString();
    // The printed length of RGB must equal the thumbnail's size, which shows that the memo data is
    // readable in full by a reader independent of this program.
    EXPECT_EQ(QString::fromUtf8(out), QString("PHOTOS|/photos/|120|%1").arg(rgb.size()));
}

} // namespace
