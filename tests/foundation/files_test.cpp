/*
 * Checks the file and folder helpers on real files in temporary folders: sizes, copying, folder
 * tests, nested folders, the cutting of paths and the image dialog. Tables of cases hold many of
 * the expected values. The folder tests also compare the current folder before and after, since
 * testing whether a folder can be entered must not leave the process in it. The dialog test opens
 * no window; a recording answerer supplies the choice and keeps the request.
 */
#include "foundation/files.h"
#include "foundation/messages.h"
#include "platform/gui/uiseam.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <unistd.h>

using testutil::readFile;
using testutil::writeFile;

namespace {

const QString sep = QDir::separator();

TEST(FileSizeK, KilobytesRoundedUpByOne)
{
    QTemporaryDir dir;
    // The result is the size divided by 1024, rounded down, plus one, so exact multiples go up as
    // well: 1023 gives 1, 1024 gives 2. An empty file gives 1, which sets it apart from the 0 for
    // a missing file or a folder.
    struct Case { qint64 size; long long k; } cases[] = {{0, 1}, {1023, 1}, {1024, 2}, {1025, 2}, {4096 * 1024, 4097}};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::number(c.size));
        ASSERT_TRUE(writeFile(path, QByteArray(c.size, 'x')));
        EXPECT_EQ(FILESIZEK(path), c.k) << c.size;
    }
    EXPECT_EQ(FILESIZEK(dir.filePath("missing")), 0);
    EXPECT_EQ(FILESIZEK(dir.path()), 0);
    // Sizes beyond 32 bits do not wrap.
    QFile big(dir.filePath("big"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 3221225472 bytes is more than a signed 32-bit number holds. Where the file system supports
    // sparse files, this takes hardly any disk space.
    ASSERT_TRUE(big.resize(3LL * 1024 * 1024 * 1024));
    big.close();
    EXPECT_EQ(FILESIZEK(big.fileName()), 3LL * 1024 * 1024 + 1);
}

TEST(SafeCopy, CopiesAndNeverDestroysEitherFile)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("holiday \"2001\" photo.jpg");
    const QString target = dir.filePath("copy's name.jpg");
    ASSERT_TRUE(writeFile(source, "image"));
    ASSERT_TRUE(writeFile(target, "older"));
    EXPECT_TRUE(SAFECOPY(source, target));
    EXPECT_EQ(readFile(target), QByteArray("image"));

    // A copy onto itself has to fail before the target is opened for writing, which would empty
    // the source.
    EXPECT_FALSE(SAFECOPY(source, source));
    EXPECT_EQ(readFile(source), QByteArray("image"));
    EXPECT_TRUE(SDKERRSTRING().startsWith("\r\nError: "));
    EXPECT_GT(SDKERRSTRING().size(), 9);

    // A missing target folder makes the copy fail; it is not created on the way.
    EXPECT_FALSE(SAFECOPY(source, dir.filePath("missing folder/x.jpg")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing folder")));

    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner));
    ASSERT_TRUE(writeFile(source + "2", "other"));
    // The read-only target is refused and still holds the bytes of the first copy.
    EXPECT_FALSE(SAFECOPY(source + "2", target));
    EXPECT_EQ(readFile(target), QByteArray("image"));
}

TEST(FolderTests, EnterableFoldersAndTheFinalSeparator)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(dir.filePath("file.txt"), "x"));
    const QString before = QDir::currentPath();
    // DIREXIST takes a folder with or without the final separator, while FOLDEREXIST insists on
    // it.
    struct Case { QString path; bool dirExist; bool folderExist; } cases[] = {
        {dir.path(), true, false},
        {dir.path() + sep, true, true},
        {"  " + dir.path() + sep + "  ", false, false}, // blanks are part of the name
        {dir.filePath("file.txt"), false, false},
        {dir.filePath("missing") + sep, false, false},
        {"", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DIREXIST(c.path), c.dirExist) << c.path.toStdString();
        EXPECT_EQ(FOLDEREXIST(c.path), c.folderExist) << c.path.toStdString();
    }
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(FolderTests, AFolderWithoutAccessCannotBeEntered)
{
    // Permission bits do not stop the superuser, so the expectations below would not hold.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser enters every folder";
    QTemporaryDir dir;
    const QString locked = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::Permissions()));
    const QString before = QDir::currentPath();
    EXPECT_FALSE(DIREXIST(locked));
    EXPECT_FALSE(FOLDEREXIST(locked + sep));
    EXPECT_EQ(QDir::currentPath(), before);
    // Access is given back before the temporary folder is cleared away.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(CreateNestedDirs, CreatesEveryMissingLevel)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    EXPECT_TRUE(CREATENESTEDDIRS(base + sep + "one" + sep + "two words" + sep + "three" + sep));
    EXPECT_TRUE(QFileInfo(base + "/one/two words/three").isDir());
    // A folder that is already there counts as success.
    EXPECT_TRUE(CREATENESTEDDIRS(base + "/one"));
    // Outer blanks are trimmed here, whereas DIREXIST takes them as part of the name.
    EXPECT_TRUE(CREATENESTEDDIRS("  " + base + "/trimmed/  "));
    EXPECT_TRUE(QFileInfo(base + "/trimmed").isDir());

    // A level that cannot be made stops the walk; the levels before it stay.
    ASSERT_TRUE(writeFile(base + "/blocker", "a file"));
    EXPECT_FALSE(CREATENESTEDDIRS(base + "/blocker/inner/deeper/"));
    EXPECT_FALSE(QFileInfo::exists(base + "/blocker/inner"));
    // A doubled separator ends the cutting: the rest is one last level, which cannot be made.
    EXPECT_FALSE(CREATENESTEDDIRS(base + "/double//a/b"));
    EXPECT_TRUE(QFileInfo(base + "/double").isDir());
    EXPECT_FALSE(QFileInfo::exists(base + "/double/a"));
}

TEST(PathParts, NamesAndFolders)
{
    // Both kinds of separator count on any system and the last one decides; a path that ends in
    // one has an empty name.
    struct Case { const char *path; const char *name; } cases[] = {
        {"C:\\a\\b.jpg", "b.jpg"}, {"/home/me/b.jpg", "b.jpg"}, {"b.jpg", "b.jpg"},
        {"/home/me/", ""}, {"C:\\mixed/sep\\last.png", "last.png"}, {"", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PUREFILE(c.path), QString(c.name)) << c.path;
        EXPECT_EQ(EXTRACTFILENAME(c.path), QString(c.name)) << c.path;
    }
    EXPECT_EQ(CHANGEFILEPATH("C:\\a\\b.jpg", "D:\\out\\"), QString("D:\\out\\b.jpg"));
    // The folder is put before the name as it is, so the caller must supply its final separator.
    EXPECT_EQ(CHANGEFILEPATH("C:\\a\\b.jpg", "D:\\out"), QString("D:\\outb.jpg"));
    EXPECT_EQ(CHANGEFILEPATH("/a/b.jpg", "/out/"), QString("/out/b.jpg"));
    EXPECT_EQ(CHANGEFILEPATH("b.jpg", "/out/"), QString("/out/b.jpg"));
    // A path that does not exist comes back unchanged.
    EXPECT_EQ(CONVERTTO83("/no/such/long name.jpeg"), QString("/no/such/long name.jpeg"));
    EXPECT_TRUE(GETTEMPORARYDIR().endsWith(sep));
    EXPECT_TRUE(DIREXIST(GETTEMPORARYDIR()));
}

TEST(OpenImageDialog, AsksForOneImageFile)
{
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scope(&answerer);
    QWidget owner;
    // One answer is queued for two calls, so the second gets none and returns an empty name.
    answerer.fileAnswers = {{"/pictures/a.jpg"}};
    EXPECT_EQ(OPENIMAGEDIALOG(&owner, "Select image"), QString("/pictures/a.jpg"));
    EXPECT_EQ(OPENIMAGEDIALOG(&owner, "Select image"), QString());
    ASSERT_EQ(answerer.files.size(), 2u);
    const gui::FileDialogRequest &r = answerer.files[0];
    EXPECT_EQ(r.owner, &owner);
    EXPECT_EQ(r.kind, gui::FileDialogKind::Open);
    EXPECT_EQ(r.caption, QString("Select image"));
    EXPECT_EQ(r.fileName, QString("*.jpg"));
    EXPECT_EQ(r.filterIndex, 0);
    EXPECT_EQ(r.filters, QStringList({"JPEG (*.jpg)", "GIF (*.gif)", "PNG (*.png)", "TGA (*.tga)", "TIFF (*.tif)",
                                      "PCX (*.pcx)", "BMP (*.bmp)", "AVI (*.avi)", "EMF (*.emf)", "WMF (*.wmf)",
                                      "All Files (*.*)"}));
}

} // namespace
