/*
 * Tests safe writing and copying for what they leave in the folder: either the new content is
 * complete under the target's name, or the old file is untouched and no temporary file remains.
 * One group works on a disk that is filled after the old file has been put there, the other in a
 * fresh temporary folder for each test. The tests clear the last error before a call whose error
 * code they check, then compare contents and the folder's list of names. Writing through SafeFile
 * goes open, write, commit, and only the commit changes the target.
 */
#include "platform/system/fileops.h"
#include "platform/system/lasterror.h"
#include "platform/system/safefile.h"
#include "common/fulldisk.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>

using testutil::FullDisk;
using testutil::readFile;
using testutil::writeFile;

namespace {

// Lists hidden and system entries as well, so that a leftover temporary file cannot escape notice.
// Folders are not listed.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Sizes below and above the buffers a buffered writer keeps: a small one used to "succeed"
// with an empty file left in place of the old one.
const qint64 sizesToTry[] = {1, 100, 15000, 16384, 70000, 600000};

TEST(SafeFileFullDisk, EveryWriteFailsAndKeepsTheOldFile)
{
    FullDisk disk;
    LUMETRA_NEED_FULL_DISK(disk);
    ASSERT_TRUE(writeFile(disk.path("old.txt"), "the old content"));
    ASSERT_TRUE(disk.fill());
    for (qint64 size : sizesToTry) {
        SCOPED_TRACE(size);
        sys::setLastError(0);
        {
            sys::SafeFile file(disk.path("old.txt"));
            EXPECT_TRUE(file.open());
            // Either step may be the one to fail: a small block can be accepted by write and find
            // no room only at the commit. The pair as a whole has to fail.
            EXPECT_FALSE(file.write(QByteArray(size, 'n')) && file.commit());
            EXPECT_EQ(sys::lastError(), ENOSPC);
            EXPECT_EQ(file.error(), ENOSPC);
            EXPECT_FALSE(file.commit()) << "a commit after a failed write must fail too";
        }
        EXPECT_FALSE(sys::writeFileSafely(disk.path("old.txt"), QByteArray(size, 'n')));
        EXPECT_FALSE(sys::writeFileSafely(disk.path("new.txt"), QByteArray(size, 'n')));
        EXPECT_EQ(readFile(disk.path("old.txt")), QByteArray("the old content"));
        // Neither a temporary file nor an empty new.txt may have been left by the failed writes.
        EXPECT_EQ(disk.names().join('|').toStdString(), "old.txt");
    }
    // Once room is back the same write goes through.
    disk.empty();
    EXPECT_TRUE(sys::writeFileSafely(disk.path("old.txt"), QByteArray(15000, 'n')));
    EXPECT_EQ(readFile(disk.path("old.txt")), QByteArray(15000, 'n'));
    EXPECT_EQ(disk.names().join('|').toStdString(), "old.txt");
}

TEST(SafeFileFullDisk, CopyOntoAFullDiskFailsAndTouchesNothing)
{
    QTemporaryDir here;
    FullDisk disk;
    LUMETRA_NEED_FULL_DISK(disk);
    ASSERT_TRUE(writeFile(disk.path("b.jpg"), "old target"));
    ASSERT_TRUE(disk.fill());
    for (qint64 size : sizesToTry) {
        SCOPED_TRACE(size);
        const QString source = here.filePath("a.jpg");
        // The source lies outside the full disk, so it can be written anew for each size.
        ASSERT_TRUE(writeFile(source, QByteArray(size, 's')));
        sys::setLastError(0);
        EXPECT_FALSE(sys::copyFile(source, disk.path("b.jpg")));
        EXPECT_EQ(sys::lastError(), ENOSPC);
        // The first copy had a target to replace, this one has none: the failure must not leave a
        // c.jpg behind.
        EXPECT_FALSE(sys::copyFile(source, disk.path("c.jpg")));
        EXPECT_EQ(readFile(disk.path("b.jpg")), QByteArray("old target"));
        EXPECT_EQ(readFile(source), QByteArray(size, 's'));
        EXPECT_EQ(disk.names().join('|').toStdString(), "b.jpg");
    }
}

class SafeFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(SafeFileTest, UncommittedOrFailedWritesLeaveTheTarget)
{
    ASSERT_TRUE(writeFile(path("t"), "old"));
    {
        sys::SafeFile file(path("t"));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new content"));
        // What has been written so far must not show under the target's name before the commit.
        EXPECT_EQ(readFile(path("t")), QByteArray("old"));
    } // dropped without commit
    EXPECT_EQ(readFile(path("t")), QByteArray("old"));
    {
        sys::SafeFile file(path("t"));
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("new"));
        // After a discard there is nothing left to commit, so the commit has to report failure and
        // not put an empty file in place.
        file.discard();
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(readFile(path("t")), QByteArray("old"));
    EXPECT_EQ(namesIn(dir.path()).join('|').toStdString(), "t");

    sys::SafeFile file(path("t"));
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("replaced"));
    // Counts bytes: "replaced" has 8.
    EXPECT_EQ(file.written(), 8);
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readFile(path("t")), QByteArray("replaced"));
    EXPECT_EQ(namesIn(dir.path()).join('|').toStdString(), "t");
}

TEST_F(SafeFileTest, RefusalsLeaveEverythingAsItWas)
{
    ASSERT_TRUE(writeFile(path("ro"), "read-only"));
    // Replacing a file by renaming needs write permission for the folder only, not for the file,
    // so a read-only target is kept only if its own permissions are looked at.
    ASSERT_TRUE(QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::ReadGroup));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case { QString target; int error; } cases[] = {
        {path("ro"), EACCES}, // refused for the superuser too
        {path("folder"), EISDIR},
        {path("missing/x"), ENOENT},
        {QString(), ENOENT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        sys::setLastError(0);
        EXPECT_FALSE(sys::writeFileSafely(c.target, "new"));
        EXPECT_EQ(sys::lastError(), c.error);
    }
    EXPECT_EQ(readFile(path("ro")), QByteArray("read-only"));
    // The folder named "folder" is missing here because only files are listed; what counts is that
    // no temporary file and no x was added.
    EXPECT_EQ(namesIn(dir.path()).join('|').toStdString(), "ro");
    QFile::setPermissions(path("ro"), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(SafeFileTest, PermissionsLinksAndTimes)
{
    ASSERT_TRUE(writeFile(path("kept"), "old"));
    // 0640 differs from the 0644 that a new file gets under the common mask 022, so the check
    // below can tell kept permissions from fresh ones.
    ASSERT_EQ(::chmod(QFile::encodeName(path("kept")).constData(), 0640), 0);
    ASSERT_TRUE(sys::writeFileSafely(path("kept"), "new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path("kept")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "a replaced file keeps its permissions";

    // The mask holds for the whole process, so it is fixed only for this write and then put back:
    // 0666 without the bits of 022 gives 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(sys::writeFileSafely(path("fresh"), "x"));
    ::umask(mask);
    ASSERT_EQ(::stat(QFile::encodeName(path("fresh")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << "a new file gets the usual permissions, not the temporary file's";

    ASSERT_TRUE(QFile::link(path("kept"), path("link")));
    // The content goes to the file the link leads to. Replacing the link itself would leave "kept"
    // with its former content.
    ASSERT_TRUE(sys::writeFileSafely(path("link"), "through the link"));
    EXPECT_TRUE(QFileInfo(path("link")).isSymLink());
    EXPECT_EQ(readFile(path("kept")), QByteArray("through the link"));

    const QDateTime old(QDate(1999, 12, 31), QTime(23, 59, 58), Qt::UTC);
    sys::SafeFile file(path("dated"));
    // Both are set before open and must still hold after the commit, although the write in between
    // would by itself give the file the current time.
    file.setModificationTime(old);
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write("d"));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(QFileInfo(path("dated")).lastModified().toUTC(), old);
    ASSERT_EQ(::stat(QFile::encodeName(path("dated")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

} // namespace
