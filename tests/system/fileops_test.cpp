/*
 * Runs the file operations on real files in temporary folders: copying, sizes, entering and
 * creating folders, folder names and error texts. A refused copy returns false and leaves its
 * reason in sys::lastError, so the failure tests look at the result, the error and then the files
 * on disk, which must be as before. The CopyFile tests each get a fresh folder, whose listing also
 * reveals files left behind.
 */
#include "platform/system/fileops.h"
#include "platform/system/lasterror.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <unistd.h>

using testutil::readFile;
using testutil::writeFile;

namespace {

class CopyFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    // Hidden files are included so that a leftover temporary file whose name starts with a dot
    // would show up. Subfolders are not listed.
    QStringList names() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(CopyFile, CopiesContentTimeAndPermissions)
{
    // 300003 bytes with a distinct tail, so a copy that stops early or loses its last block
    // differs.
    ASSERT_TRUE(writeFile(path("a.jpg"), QByteArray(300000, 'x') + "end"));
    const QDateTime old(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
    {
        // The inner scope closes the file before the copy starts; setFileTime needs it open.
        QFile f(path("a.jpg"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(sys::copyFile(path("a.jpg"), path("b.jpg")));
    EXPECT_EQ(readFile(path("b.jpg")), readFile(path("a.jpg")));
    EXPECT_EQ(QFileInfo(path("b.jpg")).lastModified().toUTC(), old);
    EXPECT_EQ(QFile::permissions(path("b.jpg")), QFile::permissions(path("a.jpg")));
}

TEST_F(CopyFile, ReplacesAnExistingTargetAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE(writeFile(path("a"), "new"));
    // The old content is longer on purpose: writing over it without truncating would leave "new
    // and longer".
    ASSERT_TRUE(writeFile(path("b"), "old and longer"));
    ASSERT_TRUE(sys::copyFile(path("a"), path("b")));
    EXPECT_EQ(readFile(path("b")), QByteArray("new"));
    EXPECT_EQ(names(), QStringList({"a", "b"}));
}

TEST_F(CopyFile, NamesWithBlanksAndQuotes)
{
    const QString source = path("my \"best\" 'photo'.jpg");
    const QString target = path("copy of my \"best\" 'photo'.jpg");
    ASSERT_TRUE(writeFile(source, "data"));
    ASSERT_TRUE(sys::copyFile(source, target));
    EXPECT_EQ(readFile(target), QByteArray("data"));
}

TEST_F(CopyFile, OntoItselfIsRefusedAndKeepsTheFile)
{
    ASSERT_TRUE(writeFile(path("a.jpg"), "precious"));
    ASSERT_TRUE(QFile::link(path("a.jpg"), path("link.jpg")));
    // A hard link, unlike the symbolic link above, has no target path to resolve; only the file's
    // identity shows that both names are one file.
    ASSERT_EQ(::link(QFile::encodeName(path("a.jpg")).constData(), QFile::encodeName(path("hard.jpg")).constData()), 0);
    // Comparing path texts would catch only the first of these. Opening one of the others for
    // writing with truncation would empty the source before it was read.
    const QString sameNames[] = {path("a.jpg"), dir.path() + "/./a.jpg", path("link.jpg"), path("hard.jpg")};
    for (const QString &target : sameNames) {
        SCOPED_TRACE(target.toStdString());
        // Cleared in each round, so an error left by the previous target cannot satisfy the check
        // below.
        sys::setLastError(0);
        EXPECT_FALSE(sys::copyFile(path("a.jpg"), target));
        EXPECT_NE(sys::lastError(), 0);
        EXPECT_EQ(readFile(path("a.jpg")), QByteArray("precious"));
    }
    EXPECT_EQ(names().size(), 3);
}

TEST_F(CopyFile, ReadOnlyTargetIsNotReplaced)
{
    ASSERT_TRUE(writeFile(path("a"), "new"));
    ASSERT_TRUE(writeFile(path("b"), "kept"));
    ASSERT_TRUE(QFile::setPermissions(path("b"), QFile::ReadOwner | QFile::ReadGroup));
    // Renaming a finished copy over "b" would need write permission on the folder only, so the
    // target's own permissions have to be respected separately.
    EXPECT_FALSE(sys::copyFile(path("a"), path("b")));
    EXPECT_EQ(sys::lastError(), EACCES);
    EXPECT_EQ(readFile(path("b")), QByteArray("kept"));
    QFile::setPermissions(path("b"), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(CopyFile, FailuresTouchNothing)
{
    ASSERT_TRUE(writeFile(path("a"), "data"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    // A missing source and a missing target folder give the same error, and so do a folder as
    // target and a folder as source. A folder as target does not mean "copy into it".
    struct Case { const char *source; const char *target; int error; } cases[] = {
        {"missing", "b", ENOENT},
        {"a", "no such folder/b", ENOENT},
        {"a", "folder", EISDIR},
        {"folder", "c", EISDIR},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_FALSE(sys::copyFile(path(c.source), path(c.target)));
        EXPECT_EQ(sys::lastError(), c.error);
        EXPECT_FALSE(sys::errorText(sys::lastError()).isEmpty());
    }
    EXPECT_EQ(readFile(path("a")), QByteArray("data"));
    // Neither "b" nor "c" was created by the failed copies.
    EXPECT_EQ(names(), QStringList({"a"}));
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

TEST(FileSize, SixtyFourBitSizesAndUnreadableFiles)
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.bin");
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 5368709127 bytes: cut to 32 bits this would read as 1073741831.
    const qint64 size = 5LL * 1024 * 1024 * 1024 + 7; // sparse: takes no room
    ASSERT_TRUE(f.resize(size));
    f.close();
    EXPECT_EQ(sys::fileSize(big), size);
    // -1 keeps a missing file, or a folder, apart from an empty file of size 0.
    EXPECT_EQ(sys::fileSize(dir.filePath("missing")), -1);
    EXPECT_EQ(sys::fileSize(dir.path()), -1);
}

TEST(Folders, EnteringAndCreatingLeaveTheCurrentFolderAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(dir.filePath("file"), "x"));
    // The current folder belongs to the whole process, so testing a folder by changing into it
    // would disturb relative paths elsewhere.
    const QString before = QDir::currentPath();
    EXPECT_TRUE(sys::folderCanBeEntered(dir.path()));
    EXPECT_TRUE(sys::folderCanBeEntered(dir.path() + "/"));
    EXPECT_FALSE(sys::folderCanBeEntered(dir.filePath("file")));
    EXPECT_FALSE(sys::folderCanBeEntered(dir.filePath("missing")));
    EXPECT_FALSE(sys::folderCanBeEntered(QString()));
    EXPECT_TRUE(sys::createFolder(dir.filePath("new one")));
    EXPECT_TRUE(QFileInfo(dir.filePath("new one")).isDir());
    // An existing folder counts as failure, and missing parents are not created along the way.
    EXPECT_FALSE(sys::createFolder(dir.filePath("new one")));
    EXPECT_FALSE(sys::createFolder(dir.filePath("missing/child")));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(Folders, SingleFolderNames)
{
    // Only "." and ".." are special, so "..." is an ordinary name. Both kinds of slash are
    // refused, as is a null character, which would end the name early in a C string.
    struct Case { QString name; bool ok; } cases[] = {
        {"Holiday 2001", true}, {"a.b", true}, {"...", true}, {"\"quoted\"", true},
        {"", false}, {".", false}, {"..", false}, {"a/b", false}, {"a\\b", false},
        {"/", false}, {"../up", false}, {QString("a") + QChar(0), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sys::isSingleFolderName(c.name), c.ok) << c.name.toStdString();
}

TEST(Folders, TemporaryFolderEndsWithSeparator)
{
    const QString temp = sys::temporaryFolder();
    // With the separator at the end, a file name can be appended directly.
    EXPECT_TRUE(temp.endsWith(QDir::separator()));
    EXPECT_TRUE(QFileInfo(temp).isDir());
    // The long path comes back unchanged.
    EXPECT_EQ(sys::shortPathName("/some/long name.jpeg"), QString("/some/long name.jpeg"));
}

TEST(LastError, SystemTexts)
{
    EXPECT_EQ(sys::errorText(ENOENT), QString("No such file or directory"));
    EXPECT_EQ(sys::errorText(EACCES), QString("Permission denied"));
    // An unknown number gives an empty text, not a generic message.
    EXPECT_EQ(sys::errorText(987654), QString());
    sys::setLastError(EEXIST);
    EXPECT_EQ(sys::lastError(), EEXIST);
}

} // namespace
