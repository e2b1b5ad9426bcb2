// Every format through our writer and back through our reader.
#include "imagingtest.h"

#include "platform/imaging/filetype.h"

#include <gtest/gtest.h>

using namespace imagingtest;

namespace {

struct Case {
    int format;
    const char *name;
    int tolerance; // largest channel difference allowed
};

// JPEG is the only format allowed to differ, as its compression loses detail. GIF can demand an
// exact match only because its picture is chosen to fit.
const Case cases[] = {
    {1, "bmp", 0}, {2, "gif", 0}, {3, "jpeg", 24}, {4, "png", 0}, {5, "pcx", 0},
    {6, "tiff", 0}, {7, "wmf", 0}, {8, "emf", 0}, {9, "tga", 0},
};

} // namespace

TEST(RoundTrip, EveryFormatReadsBackWhatWasWritten)
{
    // Odd sizes catch row padding; GIF gets a picture its palette holds exactly.
    const struct { int w, h; } sizes[] = {{1, 1}, {37, 23}, {64, 3}};
    for (const Case &c : cases) {
        for (const auto &size : sizes) {
            // A GIF palette has at most 256 entries, so 200 colours fit without loss. JPEG gets a
            // smooth picture, since sharp detail would raise its error.
            const img::RgbImage image = c.format == 2   ? fewColours(size.w, size.h, 200)
                                        : c.format == 3 ? smooth(size.w, size.h)
                                                        : pattern(size.w, size.h);
            const QByteArray bytes = encode(c.format, image);
            ASSERT_FALSE(bytes.isEmpty()) << c.name;
            img::Source source = img::ISOpenMemorySource(bytes);
            // The guess sees only bytes, with no file name to help, so each writer's output must
            // be recognisable by content.
            EXPECT_EQ(img::ISGuessFileType(source), c.format) << c.name;
            const img::RgbImage back = decode(bytes);
            ASSERT_FALSE(back.isNull()) << c.name << " " << size.w << "x" << size.h;
            EXPECT_EQ(back.width(), size.w) << c.name;
            EXPECT_EQ(back.height(), size.h) << c.name;
            EXPECT_LE(maxDifference(back, image), c.tolerance) << c.name << " " << size.w << "x" << size.h;
            // A few channels may be off by up to 24, but a mean below 8 stops the whole picture
            // from drifting that far.
            if (c.format == 3) {
                EXPECT_LT(meanDifference(back, image), 8.0) << size.w << "x" << size.h;
            }
        }
    }
}
