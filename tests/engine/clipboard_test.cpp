/*
 * Copies a picture from memory and one from a file to the clipboard and reads them back through
 * Qt, with refused copies in between.
 */
#include "engine/clipboard.h"
#include "engine/imagefiles.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

TEST(Clipboard, ImageInMemoryAndFromFile)
{
    QClipboard *clip = QGuiApplication::clipboard();
    // A known text serves as a marker that shows whether the failed copy below touched the
    // clipboard.
    clip->setText("before");
    QTemporaryDir dir;
    EXPECT_FALSE(COPYRGB2CLIPBOARD(dir.path() + "/missing.png"));
    EXPECT_EQ(clip->text(), "before"); // untouched

    img::RgbImage image = img::RgbImage::filled(7, 5, 10, 20, 30);
    ASSERT_TRUE(COPYRGBPTR2CLIPBOARD(image, 7, 5));
    const QImage pasted = clip->image();
    ASSERT_FALSE(pasted.isNull());
    EXPECT_EQ(pasted.size(), QSize(7, 5));
    EXPECT_EQ(pasted.pixelColor(3, 2), QColor(10, 20, 30));
    const QByteArray bmp = clip->mimeData()->data("image/bmp");
    // 54 bytes are the 14-byte file header and the 40-byte info header of a BMP.
    ASSERT_GE(bmp.size(), 54);
    EXPECT_TRUE(bmp.startsWith("BM"));
    EXPECT_FALSE(image.isNull()); // still the caller's

    // Size and colour differ from the first picture, so leftovers of the earlier copy cannot pass.
    QImage file(9, 4, QImage::Format_RGB888);
    file.fill(QColor(0, 128, 255));
    ASSERT_TRUE(file.save(dir.path() + "/blue.png"));
    ASSERT_TRUE(COPYRGB2CLIPBOARD(dir.path() + "/blue.png"));
    EXPECT_EQ(clip->image().size(), QSize(9, 4));
    EXPECT_EQ(clip->image().pixelColor(1, 1), QColor(0, 128, 255));

    EXPECT_FALSE(COPYRGBPTR2CLIPBOARD(img::RgbImage(), 0, 0));
}

} // namespace
