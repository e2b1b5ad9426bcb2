// Worker threads reuse the memory of the camera-sized pictures they free; the window thread
// keeps nothing, and a worker's buffer goes with the worker.
#include "platform/imaging/rgbimage.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr size_t big = size_t(3000) * 2000 * 3; // 18 MB

TEST(RgbImageReuse, WorkerTakesTheFreedPictureOfAboutTheSameSize)
{
    ASSERT_EQ(img::keptPictureBytes(), 0u);
    std::thread worker([] {
        const uint8_t *first = nullptr;
        {
            img::RgbImage image = img::RgbImage::create(3000, 2000);
            first = image.data();
        }
        EXPECT_EQ(img::keptPictureBytes(), big);
        {
            img::RgbImage slightlySmaller = img::RgbImage::create(3000, 1800);
            EXPECT_EQ(slightlySmaller.data(), first);
            EXPECT_EQ(slightlySmaller.byteSize(), size_t(3000) * 1800 * 3);
            EXPECT_EQ(img::keptPictureBytes(), 0u);
            // Every byte of the reused buffer is the picture's own.
            slightlySmaller = img::RgbImage::filled(3000, 1800, 1, 2, 3);
            EXPECT_EQ(slightlySmaller.pixel(2999, 1799)[2], 3);
        }
        // The whole buffer comes back, whatever size it last held.
        EXPECT_EQ(img::keptPictureBytes(), big);
        {
            // Half the size would waste half the buffer: a new one, and the kept one is freed.
            img::RgbImage half = img::RgbImage::create(1500, 2000);
            EXPECT_EQ(img::keptPictureBytes(), 0u);
            img::RgbImage small = img::RgbImage::create(300, 200);
        }
        EXPECT_EQ(img::keptPictureBytes(), big / 2); // one buffer only: the small one is freed
    });
    worker.join();
    EXPECT_EQ(img::keptPictureBytes(), 0u);
}

TEST(RgbImageReuse, WindowThreadKeepsNothing)
{
    {
        img::RgbImage image = img::RgbImage::create(3000, 2000);
        ASSERT_FALSE(image.isNull());
    }
    EXPECT_EQ(img::keptPictureBytes(), 0u);
}

} // namespace
