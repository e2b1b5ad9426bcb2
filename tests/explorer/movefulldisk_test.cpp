// Moving a file to another volume: the source goes only once its copy is whole on the target
// volume; a full target volume keeps the source and leaves nothing there.
#include "explorer/explorerfiles.h"
#include "platform/system/lasterror.h"

#include "common/fulldisk.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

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
        EXPECT_FALSE(explorerfiles::moveFile(source, disk.path("photo.jpg")));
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
        ASSERT_TRUE(explorerfiles::moveFile(source, target));
        EXPECT_FALSE(QFileInfo::exists(source));
        EXPECT_EQ(readFile(target), content);
    }
    // Never over an existing file, on the other volume too.
    const QString source = here.filePath("again.jpg");
    ASSERT_TRUE(writeFile(source, "again"));
    EXPECT_FALSE(explorerfiles::moveFile(source, disk.path("photo1.jpg")));
    EXPECT_EQ(sys::lastError(), EEXIST);
    EXPECT_EQ(readFile(source), QByteArray("again"));
    EXPECT_EQ(readFile(disk.path("photo1.jpg")), QByteArray("A"));
}

} // namespace
