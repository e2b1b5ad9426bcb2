// Every picture of the program is present at its size: strips hold their count of images, each
// image drawn (not blank), icons at their size and pointers with the hot spot at the top left.
#include "foundation/resourceclasses.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Fraction of pixels in the rectangle that are not fully transparent.
double coverage(const QImage &image, const QRect &r)
{
    int drawn = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                ++drawn;
        }
    }
    return double(drawn) / (r.width() * r.height());
}

TEST(Resources, StripsHoldTheirImages)
{
    struct Case {
        const char *name;
        QPixmap strip;
        int count;
        int size;
    };
    const std::vector<Case> cases = {
        {"MAINRIBBON", res::MAINRIBBON(), res::MAINRIBBON().IMAGECOUNT(), 32},
        {"EXRIBBON", res::EXRIBBON(), res::EXRIBBON().IMAGECOUNT(), 16},
        {"EDITORRIBBON", res::EDITORRIBBON(), 12, 16},
    };
    EXPECT_EQ(cases[0].count, 8);
    EXPECT_EQ(cases[1].count, 15);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.strip.isNull());
        EXPECT_EQ(c.strip.size(), QSize(c.count * c.size, c.size));
        const QImage image = c.strip.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int i = 0; i < c.count; ++i)
            EXPECT_GT(coverage(image, QRect(i * c.size, 0, c.size, c.size)), 0.15) << "image " << i + 1;
    }
}

TEST(Resources, BitmapsHaveTheirSizes)
{
    const std::vector<std::tuple<const char *, QPixmap, QSize>> cases = {
        {"CLOSEBT", res::CLOSEBT(), {80, 20}},
        {"VWS", res::VWS(), {150, 20}},
        {"LEFTDARROW", res::LEFTDARROW(), {16, 16}},
        {"LEFTSARROW", res::LEFTSARROW(), {16, 16}},
        {"RIGHTDARROW", res::RIGHTDARROW(), {16, 16}},
        {"RIGHTSARROW", res::RIGHTSARROW(), {16, 16}},
        {"PRGLOGO", res::loadPicture("bitmaps", "PRGLOGO"), {154, 154}},
        {"WIZARDB", res::loadPicture("bitmaps", "WIZARDB"), {85, 110}},
    };
    for (const auto &[name, pixmap, size] : cases) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), size);
        EXPECT_GT(coverage(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), QRect(QPoint(0, 0), size)), 0.1);
    }
    // The arrows point their way: the left ones are the mirror images of the right ones.
    const QImage left = res::LEFTSARROW().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage right = res::RIGHTSARROW().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_NE(left, right);
    EXPECT_EQ(coverage(left, QRect(0, 0, 8, 16)) > coverage(left, QRect(8, 0, 8, 16)),
              coverage(right, QRect(8, 0, 8, 16)) > coverage(right, QRect(0, 0, 8, 16)));
}

TEST(Resources, IconsAndPointers)
{
    const std::vector<std::tuple<const char *, QIcon, int>> icons = {
        {"LUMETRA", res::LUMETRA(), 32},           {"EDITORICON", res::EDITORICON(), 32},
        {"IMAGEBROWSERICON", res::IMAGEBROWSERICON(), 16}, {"BATCHEDITICON", res::BATCHEDITICON(), 32},
        {"HTMLICON", res::HTMLICON(), 32},         {"WIZARDICON", res::WIZARDICON(), 32},
        {"ARCHIVEICON", res::ARCHIVEICON(), 32},   {"CDICON", res::CDICON(), 16},
        {"FIXEDMEDIAICON", res::FIXEDMEDIAICON(), 16}, {"REMOTEICON", res::REMOTEICON(), 16},
        {"REMOVABLEICON", res::REMOVABLEICON(), 16},
    };
    for (const auto &[name, icon, size] : icons) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(icon.isNull());
        ASSERT_EQ(icon.availableSizes().size(), 1);
        EXPECT_EQ(icon.availableSizes().first(), QSize(size, size));
    }
    for (const QCursor &pointer : {QCursor(res::POINTER1()), QCursor(res::POINTER3())}) {
        EXPECT_EQ(pointer.shape(), Qt::BitmapCursor);
        EXPECT_EQ(pointer.pixmap().size(), QSize(32, 32));
        EXPECT_EQ(pointer.hotSpot(), QPoint(0, 0));
        // The hot spot is on the drawing, so the pointer points where it clicks.
        EXPECT_GT(qAlpha(pointer.pixmap().toImage().pixel(1, 1)), 0);
    }
}

} // namespace
