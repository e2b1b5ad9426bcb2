// A bevel wider than half the picture is held at half its smaller side, at once and without
// overflow, and draws what the widest bevel that fits draws.
#include "engine/pixelroutines.h"
#include "platform/imaging/lasterror.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// Fills all rows with one memset from row 0, which relies on rows lying directly behind each other
// at three bytes per pixel: 10 x 6 is 180 bytes.
img::RgbImage grey(int width, int height)
{
    img::RgbImage image = img::RgbImage::create(width, height);
    std::memset(image.row(0), 90, size_t(width) * size_t(height) * 3);
    return image;
}

// The sizes are compared first, so memcmp runs only when both images have the same number of
// bytes.
bool samePixels(const img::RgbImage &a, const img::RgbImage &b)
{
    return a.width() == b.width() && a.height() == b.height()
           && std::memcmp(a.row(0), b.row(0), size_t(a.width()) * size_t(a.height()) * 3) == 0;
}

TEST(ButtonizeClamp, HugeSizesDrawTheWidestBevelThatFits)
{
    struct Case { int width, height, widest; };
    // widest is half the smaller side, rounded down: 10 x 6 gives 3, 7 x 7 also gives 3, and 300 x
    // 5 gives 2.
    const Case cases[] = {{10, 6, 3}, {7, 7, 3}, {2, 40, 1}, {300, 5, 2}};
    // Doubling either of the first two would leave the range of int. Even 100 is more than half
    // the smaller side of each picture.
    const int sizes[] = {INT_MAX, INT_MAX - 1, 1000000, 100};
    for (const Case &c : cases) {
        img::RgbImage expected = grey(c.width, c.height);
        ASSERT_TRUE(BUTTONIZERGB(expected, c.width, c.height, c.widest, 10, 200, 30));
        for (int size : sizes) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " size " + std::to_string(size));
            img::RgbImage image = grey(c.width, c.height);
            ASSERT_TRUE(BUTTONIZERGB(image, c.width, c.height, size, 10, 200, 30));
            EXPECT_TRUE(samePixels(image, expected));
        }
    }
}

TEST(ButtonizeClamp, APictureWithoutRoomForOneRingIsRefusedUntouched)
{
    // With a side of 1, half of it rounds down to 0, so no bevel width is left to clamp to.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 50}, std::pair{50, 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        img::RgbImage image = grey(w, h);
        const img::RgbImage before = image;
        // Cleared first, so the code read below must come from this call.
        img::ISClearLastError();
        EXPECT_FALSE(BUTTONIZERGB(image, w, h, INT_MAX, 0, 0, 0));
        EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_BADPARAM);
        EXPECT_TRUE(samePixels(image, before));
    }
}

} // namespace
