/*
 * Checks that the preview control paints its image centred on white, crops one larger than itself,
 * and returns to white when given none. Pixels come from a grab of the widget, so the painting is
 * tested as well as the computed origin.
 */
#include "engine/previewft.h"

#include <gtest/gtest.h>

namespace {

QColor at(PREVIEWFT &c, int x, int y) { return c.grab().toImage().pixelColor(x, y); }

TEST(PreviewControl, CentresTheImageOnWhite)
{
    PREVIEWFT control;
    control.resize(100, 80);
    EXPECT_EQ(at(control, 50, 40), QColor(Qt::white)); // white before the first image

    const img::RgbImage image = img::RgbImage::filled(40, 30, 200, 0, 0);
    control.UPDATE(&image, 40, 30, "red.png");
    // (100 - 40) / 2 = 30 and (80 - 30) / 2 = 25, so the image covers x 30 to 69 and y 25 to 54.
    EXPECT_EQ(control.imageOrigin(), QPoint(30, 25));
    EXPECT_EQ(at(control, 30, 25), QColor(200, 0, 0));
    EXPECT_EQ(at(control, 69, 54), QColor(200, 0, 0));
    EXPECT_EQ(at(control, 29, 25), QColor(Qt::white));
    EXPECT_EQ(at(control, 70, 54), QColor(Qt::white));

    // Larger than the control: cut at the edges.
    const img::RgbImage big = img::RgbImage::filled(120, 100, 0, 0, 200);
    control.UPDATE(&big, 120, 100, "big");
    EXPECT_EQ(control.imageOrigin(), QPoint(-10, -10));
    EXPECT_EQ(at(control, 50, 40), QColor(0, 0, 200));

    control.UPDATE(nullptr, 0, 0, {});
    EXPECT_EQ(at(control, 50, 40), QColor(Qt::white));
}

TEST(PreviewControl, NeverOwnsTheImage)
{
    img::RgbImage image = img::RgbImage::filled(4, 4, 1, 2, 3);
    {
        PREVIEWFT control;
        control.UPDATE(&image, 4, 4, "x");
    }
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 4);
}

} // namespace
