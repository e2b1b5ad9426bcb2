// Moving a file to another volume: the source goes only once its copy is whole on the target
// volume; a full target volume keeps the source and leaves nothing there; what another program
// does to the source between the copy and its removal never costs the file.
#include "platform/system/fileops.h"
#include "platform/system/lasterror.h"

#include "common/fulldisk.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <unistd.h>

using testutil::FullDisk;
using testutil::readFile;
using testutil::writeFile;

namespace {

const qint64 sizes[] = {1, 3000, 15000, 16384, 90000};

TEST(MoveAcrossVolumes, AFullTargetKeepsTheSource)
{
    QTemporaryDir here;
    FullDisk disk;
    LUMETRA_NEED_FULL_DISK(disk);
    ASSERT_TRUE(disk.fill());
    for (qint64 size : sizes) {
        SCOPED_TRACE(size);
        const QString source = here.filePath("photo.jpg");
        const QByteArray content(size, 'p');
        ASSERT_TRUE(writeFile(source, content));
        sys::setLastError(0);
        EXPECT_FALSE(sys::moveFile(source, disk.path("photo.jpg")));
        EXPECT_EQ(sys::lastError(), ENOSPC);
        EXPECT_EQ(readFile(source), content);
        EXPECT_FALSE(QFileInfo::exists(disk.path("photo.jpg")));
        EXPECT_TRUE(disk.names().isEmpty()) << disk.names().join('|').toStdString();
    }
}

TEST(MoveAcrossVolumes, WithRoomTheFileArrivesWholeAndTheSourceGoes)
{
    QTemporaryDir here;
    FullDisk disk(1024);
    LUMETRA_NEED_FULL_DISK(disk);
    for (qint64 size : sizes) {
        SCOPED_TRACE(size);
        const QString source = here.filePath("photo.jpg");
        const QString target = disk.path(QStringLiteral("photo%1.jpg").arg(size));
        QByteArray content(size, 'q');
        content[0] = 'A';
        ASSERT_TRUE(writeFile(source, content));
        ASSERT_TRUE(sys::moveFile(source, target));
        EXPECT_FALSE(QFileInfo::exists(source));
        EXPECT_EQ(readFile(target), content);
    }
    // Never over an existing file, on the other volume too.
    const QString source = here.filePath("again.jpg");
    ASSERT_TRUE(writeFile(source, "again"));
    EXPECT_FALSE(sys::moveFile(source, disk.path("photo1.jpg")));
    EXPECT_EQ(sys::lastError(), EEXIST);
    EXPECT_EQ(readFile(source), QByteArray("again"));
    EXPECT_EQ(readFile(disk.path("photo1.jpg")), QByteArray("A"));
}

// What another program does to the source right after the copy was made.
enum class Meanwhile { RemovesSource, PutsFolderInItsPlace };

Meanwhile meanwhile;

void actMeanwhile(const QString &source, const QString &)
{
    ASSERT_EQ(::unlink(QFile::encodeName(source).constData()), 0);
    if (meanwhile == Meanwhile::PutsFolderInItsPlace) {
        ASSERT_TRUE(QDir().mkdir(source));
    }
}

struct HookReset {
    ~HookReset() { sys::setMoveCopiedHookForTests(nullptr); }
};

TEST(MoveAcrossVolumes, ASourceRemovedAfterTheCopyKeepsTheCopy)
{
    QTemporaryDir here;
    FullDisk disk(1024);
    LUMETRA_NEED_FULL_DISK(disk);
    HookReset reset;
    sys::setMoveCopiedHookForTests(actMeanwhile);
    const QByteArray content(70000, 'm');
    const QString source = here.filePath("photo.jpg");
    const QString target = disk.path("photo.jpg");

    meanwhile = Meanwhile::RemovesSource;
    ASSERT_TRUE(writeFile(source, content));
    EXPECT_TRUE(sys::moveFile(source, target));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(readFile(target), content);

    // A source that cannot be removed (a folder now stands there) takes the copy back.
    ASSERT_TRUE(QFile::remove(target));
    meanwhile = Meanwhile::PutsFolderInItsPlace;
    ASSERT_TRUE(writeFile(source, content));
    EXPECT_FALSE(sys::moveFile(source, target));
    EXPECT_NE(sys::lastError(), 0);
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(disk.names().isEmpty()) << disk.names().join('|').toStdString();
}

TEST(MoveAcrossVolumes, ADanglingLinkAtTheTargetIsNeverReplaced)
{
    QTemporaryDir here;
    FullDisk disk(1024);
    LUMETRA_NEED_FULL_DISK(disk);
    // Same volume and other volume: both roads refuse alike.
    for (const QString &target : {here.filePath("link.jpg"), disk.path("link.jpg")}) {
        SCOPED_TRACE(target.toStdString());
        const QString source = here.filePath("photo.jpg");
        ASSERT_TRUE(writeFile(source, "photo"));
        ASSERT_TRUE(QFile::link(here.filePath("nowhere.jpg"), target));
        sys::setLastError(0);
        EXPECT_FALSE(sys::moveFile(source, target));
        EXPECT_EQ(sys::lastError(), EEXIST);
        EXPECT_EQ(readFile(source), QByteArray("photo"));
        EXPECT_TRUE(QFileInfo(target).isSymLink());
    }
}

} // namespace
