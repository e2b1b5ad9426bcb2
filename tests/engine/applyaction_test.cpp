/*
 * Runs stored commands through APPLYACTION on one small noise picture and checks what comes back:
 * the outcome, the new image or error text, and the caller's image, sizes and colour count, which
 * the call can change through its arguments. One table walks through action codes 0 to 26. The
 * other tests take the colour-depth codes, commands with a broken layout, actions that undo
 * themselves, and failures. A fixture supplies the source picture and an overlay file on disk, and
 * each test works on copies of that source so that it can compare with it afterwards.
 */
#include "engine/applyaction.h"

#include "engine/errortexts.h"
#include "engine/imagefiles.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/colorcount.h"
#include "tests/common/testimages.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using img::RgbImage;
using rt::Value;

namespace {

// Passes one fixed seed, so that repeated runs ask for the same picture.
RgbImage noise(int w, int h)
{
    return testimages::noise(w, h, 7);
}

// The nine weights add up to 16, the same as the number in the last place. The flags stand in the
// order that matrix() in filters_test.cpp spells out: red, green, blue, then the zero flag.
Value matrixFilter()
{
    return Value::array({Value::array({1, 2, 1, 2, 4, 2, 1, 2, 1}), true, true, true, false, false, 16.0});
}

Value convolutionFilter()
{
    Value k = Value::array();
    // Only the first 49 of the 99 places hold numbers (0, 1, 2, 0, 1, 2 and so on) and the other
    // 50 stay empty values. APPLYCONVFILTER gives no image for fewer than 49 coefficients, so the
    // filled part must not get shorter.
    for (int i = 0; i < 99; ++i)
        k.append(i < 49 ? Value(double(i % 3)) : Value());
    return Value::array({k, 1.0});
}

// googletest builds a new fixture object for each test, so each one has its own temporary
// directory, and QTemporaryDir removes it when the object goes.
class ApplyAction : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // its overlay file.
        ASSERT_TRUE(dir.isValid());
        overlay = dir.filePath(QStringLiteral("overlay.png"));
        QImage red(8, 8, QImage::Format_RGB888);
        red.fill(QColor(255, 0, 0));
        ASSERT_TRUE(red.save(overlay));
    }

    QTemporaryDir dir;
    QString overlay;
    // Const, so a test has to copy it before it calls an action that writes in place. The
    // comparisons with source afterwards depend on that.
    const RgbImage source = noise(40, 20);
};

} // namespace

TEST_F(ApplyAction, EveryAction)
{
    const uint8_t *p0 = source.pixel(0, 0);
    // Packs the top-left pixel with red in the lowest byte: (10, 20, 30) becomes 0x1e140a. The
    // Replace Color case uses this value XOR 0xffffff as the new colour, which turns each channel
    // v into 255 - v. No whole number equals its own complement, so even with tolerance 0 at least
    // this pixel must change.
    const uint32_t firstColour = uint32_t(p0[0]) | uint32_t(p0[1]) << 8 | uint32_t(p0[2]) << 16;
    // The sizes are those expected after the action, and changes tells whether the resulting
    // picture differs from source. Rotate by 90 swaps 40 x 20 to 20 x 40. Add Border takes top 1,
    // left 2, right 3, bottom 4, which gives 40 + 2 + 3 = 45 by 20 + 1 + 4 = 25. Codes 13, 17, 26
    // and 0 must leave the picture as it is.
    const struct { Value command; bool replaced; int width, height; bool changes; } cases[] = {
        {Value::array({1, "Overlay Text", "Hi", "Sans", 12, false, false, false, 0, 5, 0, 0, 0, 0, false, 0, 0, 255}),
         false, 40, 20, true},
        {Value::array({2, "Overlay Image", overlay, 1, 0, 0, 0, 0, false, 0, 1.0}), false, 40, 20, true},
        {Value::array({3, "Rotate", 90, 0}), true, 20, 40, true},
        {Value::array({4, "Flip"}), false, 40, 20, true},
        {Value::array({5, "Mirror"}), false, 40, 20, true},
        {Value::array({6, "Resize", 4, 30, 15}), true, 30, 15, true},
        {Value::array({7, "Add Border", 1, 2, 3, 4, 9, 9, 9}), true, 45, 25, true},
        {Value::array({8, "Buttonize", 3, 100, 100, 100}), false, 40, 20, true},
        {Value::array({9, "Glass Frame", 3}), false, 40, 20, true},
        {Value::array({10, "Blur", 10}), true, 40, 20, true},
        {Value::array({11, "Sharpen", 10}), true, 40, 20, true},
        {Value::array({12, "Median Cut"}), true, 40, 20, true},
        {Value::array({13, "Nothing"}), false, 40, 20, false},
        {Value::array({14, "Apply Filter - Soft", matrixFilter()}), true, 40, 20, true},
        {Value::array({15, "Apply Convolution Filter - Ramp", convolutionFilter()}), true, 40, 20, true},
        {Value::array({16, "Adjust Brightness/Contrast", 0.2, 0.1}), false, 40, 20, true},
        {Value::array({17, "Nothing"}), false, 40, 20, false},
        {Value::array({18, "Convert to Gray Scale"}), false, 40, 20, true},
        {Value::array({19, "Invert Colors"}), false, 40, 20, true},
        {Value::array({20, "Invert Red"}), false, 40, 20, true},
        {Value::array({21, "Invert Green"}), false, 40, 20, true},
        {Value::array({22, "Invert Blue"}), false, 40, 20, true},
        {Value::array({23, "Replace Color", int(p0[0]), int(p0[1]), int(p0[2]), int(firstColour ^ 0xffffff), 0}),
         false, 40, 20, true},
        {Value::array({24, "Histogram Equalize", 0, 255, true, true, true}), false, 40, 20, true},
        {Value::array({25, "Change Color Depth", 1, 0}), false, 40, 20, true},
        {Value::array({26, "Unknown"}), false, 40, 20, false},
        {Value::array({0, "Unknown"}), false, 40, 20, false},
    };
    for (const auto &c : cases) {
        // The checks sit in a loop, so the trace is what tells which command a failed check
        // belongs to.
        SCOPED_TRACE(c.command.debugText().toStdString());
        RgbImage image = source;
        // Set afresh for each case, because the call writes the new size and colour count back
        // into these variables. A size left over from the rotated case would not describe the next
        // 40 x 20 copy.
        int width = 40, height = 20, colours = 256;
        ActionResult result = APPLYACTION(image, width, height, colours, c.command);
        EXPECT_EQ(result.replaced(), c.replaced);
        EXPECT_EQ(result.image.isNull(), !c.replaced);
        // The editor hands a new-image action its own picture and an in-place one a copy.
        if (const ActionDefinition *definition = findAction(c.command.at(0).toInt())) {
            EXPECT_EQ(definition->makesNewImage, c.replaced);
        }
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // A new-image action delivers its picture in the result, an in-place one in the caller's
        // image, so the size and content checks have to look at the right one of the two.
        const RgbImage &after = c.replaced ? result.image : image;
        EXPECT_EQ(after.width(), c.width);
        EXPECT_EQ(after.height(), c.height);
        if (c.replaced) {
            EXPECT_TRUE(image == source) << "the caller's image stays valid and unchanged";
        }
        // Applies to replaced images as well: Blur or Median Cut handing back a plain copy of the
        // source would fail here.
        EXPECT_EQ(!(after == source), c.changes);
        // replaced has to be asked first, because the cases that replace the image also have
        // changes set. With the order turned round, Rotate would be expected as ChangedInPlace.
        const ActionOutcome expected = c.replaced ? ActionOutcome::Replaced
            : c.changes                           ? ActionOutcome::ChangedInPlace
                                                  : ActionOutcome::Unchanged;
        EXPECT_EQ(result.outcome, expected);
        EXPECT_TRUE(result.error.isEmpty());
        if (c.command.at(0).toInt() != 25) {
            EXPECT_EQ(colours, 256) << "only the colour-depth action changes the colour count";
        }
    }
}

TEST_F(ApplyAction, ColourDepthSetsTheColourCount)
{
    // Codes 1 to 4 have fixed counts and ignore the number, so code 1 with 99 gives 2. Code 5
    // leaves the picture alone and sets the count to 0; its limit of 1 << 24 is every 24-bit
    // colour and so no limit. Code 6 reports the number as stored but reduces within 2 to 256: 300
    // is reported as 300 with at most 256 colours, and 1 as 1 with at most 2.
    const struct { int code, number, count, atMost; } cases[] = {
        {6, 16, 16, 16}, {5, 16, 0, 1 << 24}, {1, 99, 2, 2}, {2, 0, 16, 16}, {3, 0, 64, 64}, {4, 0, 256, 256},
        {6, 300, 300, 256}, {6, 1, 1, 2}, {7, 8, 8, 8},
    };
    for (const auto &c : cases) {
        RgbImage image = source;
        // 123 is not an expected count in the table, so a count that was never written shows up.
        int width = 40, height = 20, colours = 123;
        const ActionResult r = APPLYACTION(image, width, height, colours, Value::array({25, "Change Color Depth", c.code, c.number}));
        EXPECT_FALSE(r.replaced());
        EXPECT_EQ(colours, c.count) << c.code << " " << c.number;
        // An upper limit and not an exact number, since a reduction may end with fewer colours
        // than it was allowed.
        EXPECT_LE(img::ISCountRGBColors(image), c.atMost) << c.code << " " << c.number;
        if (c.code == 5) {
            EXPECT_TRUE(image == source);
        }
    }
}

TEST_F(ApplyAction, CommandsThatDoNotFitTheirLayoutDoNothing)
{
    // The entries break the layout in different ways: no array or an empty one, the action code as
    // text or as a fraction, too few or too many arguments, an argument of the wrong type, a
    // filter with missing parts or too few coefficients, and a number where the name belongs.
    const Value damaged[] = {
        Value(),
        Value::array(),
        Value::array({"10", "Blur", 10}),
        Value::array({10, "Blur"}),
        Value::array({10, "Blur", 10, 11}),
        Value::array({10, "Blur", "ten"}),
        Value::array({10.5, "Blur", 10}),
        Value::array({7, "Add Border", 1, 2, 3}),
        Value::array({25, "Change Color Depth", 6}),
        Value::array({25, "Change Color Depth", 6, true}),
        Value::array({14, "Apply Filter", Value::array({1, 2, 3})}),
        Value::array({14, "Apply Filter", Value::array({Value::array({1, 2}), true, true, true, false, false, 1.0})}),
        Value::array({15, "Apply Convolution Filter", Value::array({Value::array({1, 2, 3}), 1.0})}),
        Value::array({1, "Overlay Text", 5}),
        Value::array({19, 19}),
    };
    for (const Value &command : damaged) {
        RgbImage image = source;
        int width = 40, height = 20, colours = 77;
        const ActionResult r = APPLYACTION(image, width, height, colours, command);
        EXPECT_FALSE(r.replaced()) << command.debugText().toStdString();
        EXPECT_TRUE(r.image.isNull());
        EXPECT_TRUE(image == source) << command.debugText().toStdString();
        EXPECT_EQ(colours, 77);
        EXPECT_EQ(width, 40);
        EXPECT_EQ(height, 20);
    }
}

TEST_F(ApplyAction, SelfInverseActionsTwiceGiveBackTheImage)
{
    // Flip, mirror and the inversions each undo themselves; for an inversion 255 - (255 - v) is v
    // again.
    for (int action : {4, 5, 19, 20, 21, 22}) {
        RgbImage image = source;
        int width = 40, height = 20, colours = 0;
        const Value command = Value::array({action, "x"});
        APPLYACTION(image, width, height, colours, command);
        // Without this check in the middle, an action that did nothing would pass the test.
        EXPECT_FALSE(image == source) << action;
        APPLYACTION(image, width, height, colours, command);
        EXPECT_TRUE(image == source) << action;
    }
}

TEST_F(ApplyAction, FailedNewImageActionKeepsEverything)
{
    // A resize to a size beyond the pixel limit makes no image.
    RgbImage image = source;
    int width = 40, height = 20, colours = 0;
    const ActionResult r = APPLYACTION(image, width, height, colours, Value::array({6, "Resize", 4, 2000000, 2000000}));
    EXPECT_FALSE(r.replaced());
    // NotReplaced is the failure of an action that should have made a new image; a failed in-place
    // action reports FailedInPlace. failed() is true for both.
    EXPECT_EQ(r.outcome, ActionOutcome::NotReplaced);
    EXPECT_TRUE(r.failed());
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.image.isNull());
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 20);
    EXPECT_TRUE(image == source);
}

TEST_F(ApplyAction, FailedInPlaceActionIsToldWithItsError)
{
    const QString missing = dir.filePath(QStringLiteral("gone.png"));
    int w = 0, h = 0;
    QString loaderError;
    // Loads the missing file directly to learn the loader's own text, which the action's error is
    // compared with below. That text must not be empty, or the comparison would prove little.
    ASSERT_TRUE(CREATERGBFROMFILE(missing, w, h, loaderError).isNull());
    ASSERT_FALSE(loaderError.isEmpty());

    RgbImage image = source;
    int width = 40, height = 20, colours = 256;
    const ActionResult overlayFailed = APPLYACTION(
        image, width, height, colours, Value::array({2, "Overlay Image", missing, 1, 0, 0, 0, 0, false, 0, 1.0}));
    EXPECT_EQ(overlayFailed.outcome, ActionOutcome::FailedInPlace);
    EXPECT_TRUE(overlayFailed.failed());
    EXPECT_TRUE(overlayFailed.image.isNull());
    EXPECT_EQ(overlayFailed.error, loaderError) << "the overlay's own loading error, not a general one";
    EXPECT_TRUE(image == source);

    // A size that does not describe the image.
    int wrongWidth = 41;
    // The height is right and only the width is one too large, so a single wrong side is enough
    // for the refusal.
    const ActionResult flipFailed = APPLYACTION(image, wrongWidth, height, colours, Value::array({4, "Flip"}));
    EXPECT_EQ(flipFailed.outcome, ActionOutcome::FailedInPlace);
    EXPECT_EQ(flipFailed.error, GETERRORMSG(img::IS_ERR_BADPARAM));
    EXPECT_TRUE(image == source);
}

// The last error is shared state that outlives the call that set it. The test plants a GIF error
// first and then makes Mirror fail on a width of 41 for a picture 40 wide.
TEST_F(ApplyAction, AFailureGivesItsOwnReasonNotAnEarlierOne)
{
    // An error left by some earlier call must not be taken for the reason of a later failure.
    img::ISSetLastError(img::IS_ERR_BADGIF);
    RgbImage image = source;
    int width = 41, height = 20, colours = 256;
    const ActionResult r = APPLYACTION(image, width, height, colours, Value::array({5, "Mirror"}));
    EXPECT_EQ(r.outcome, ActionOutcome::FailedInPlace);
    EXPECT_EQ(r.error, GETERRORMSG(img::IS_ERR_BADPARAM));
}
