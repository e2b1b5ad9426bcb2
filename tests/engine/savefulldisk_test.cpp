// Saving a picture where the write fails: a full disk or a read-only file keeps the old file,
// answers false with the file error and leaves no temporary file.
#include "engine/imagefiles.h"
#include "platform/imaging/lasterror.h"
#include "platform/system/lasterror.h"

#include "common/fulldisk.h"
#include "common/testutil.h"

#include "common/testimages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

using testutil::FullDisk;
using testutil::readFile;
using testutil::writeFile;

namespace {

// Any picture with varied pixels will do.
img::RgbImage picture(int width, int height)
{
    return testimages::noise(width, height, 1);
}

struct Format { int code; const char *extension; };
// Every format we write, each in a size that fits a small buffer and one that does not.
const Format formats[] = {{1, "bmp"}, {2, "gif"}, {3, "jpg"}, {4, "png"}, {5, "pcx"}, {6, "tif"}, {9, "tga"}};
const int sides[] = {4, 200};

TEST(SaveFullDisk, EveryFormatFailsAndKeepsTheOldFile)
{
    FullDisk disk(512);
    LUMETRA_NEED_FULL_DISK(disk);
    QStringList expected;
    for (const Format &f : formats) {
        const QString name = QStringLiteral("old.") + f.extension;
        ASSERT_TRUE(writeFile(disk.path(name), "old picture"));
        expected << name;
    }
    expected.sort();
    ASSERT_TRUE(disk.fill());
    for (const Format &f : formats) {
        for (int side : sides) {
            SCOPED_TRACE(std::string(f.extension) + " " + std::to_string(side));
            const img::RgbImage image = picture(side, side);
            const QString path = disk.path(QStringLiteral("old.") + f.extension);
            img::ISClearLastError();
            sys::setLastError(0);
            EXPECT_FALSE(SAVERGB2FILE(image, side, side, path, f.code, 75, 0, 0.0, 256));
            EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_FILEWRITE);
            EXPECT_EQ(sys::lastError(), ENOSPC);
            EXPECT_EQ(readFile(path), QByteArray("old picture"));
            EXPECT_FALSE(SAVERGB2FILE(image, side, side, disk.path(QStringLiteral("new.") + f.extension), f.code, 75,
                                      0, 0.0, 256));
            EXPECT_EQ(disk.names().join('|'), expected.join('|'));
        }
    }
}

TEST(SaveFullDisk, ReadOnlyFileIsRefusedForEveryUser)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.png");
    ASSERT_TRUE(writeFile(path, "old picture"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup));
    img::ISClearLastError();
    EXPECT_FALSE(SAVERGB2FILE(picture(8, 8), 8, 8, path, 4, 75, 0, 0.0, 256));
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_FILEOPEN);
    EXPECT_EQ(readFile(path), QByteArray("old picture"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join('|'), QString("kept.png"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

TEST(SaveFullDisk, AFileThatFitsIsWholeForAPeer)
{
    if (!testutil::haveProgram("identify"))
        GTEST_SKIP() << "ImageMagick identify is not installed";
    FullDisk disk(512);
    LUMETRA_NEED_FULL_DISK(disk);
    // A small disk with room for the picture: the file written through the temporary file is whole.
    const QString path = disk.path("fits.png");
    ASSERT_TRUE(SAVERGB2FILE(picture(120, 90), 120, 90, path, 4, 75, 0, 0.0, 256));
    QByteArray out;
    ASSERT_EQ(testutil::runProgram("identify", {"-format", "%w %h %m", path}, &out), 0);
    EXPECT_EQ(out.trimmed(), QByteArray("120 90 PNG"));
}

} // namespace
