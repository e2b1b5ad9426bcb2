/*
 * Drives the dialog for JPEG quality and progressive saving, first as a plain window and then
 * through the modal request GETJPGSAVEOPTIONS. The first test checks the layout and how the edit
 * field and the slider follow each other. The second opens the request three times in a row and
 * relies on the values remembered from one to the next, so its steps cannot be reordered.
 */
#include "engine/jpegoptions.h"

#include "common/modal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Must be called before the request it is meant for, since the request returns only after the
// dialog has closed. The action therefore has to end by clicking OK or Cancel, or the test would
// hang.
void onModal(std::function<void(JPGSAVEOPTIONSWIN *)> action)
{
    testutil::onModal<JPGSAVEOPTIONSWIN>(std::move(action));
}

TEST(JpegOptions, EditAndSliderFollowEachOther)
{
    JPGSAVEOPTIONSWIN d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "JPG Save Options...");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT2")->text(), "Highest Compression, Lowest quality");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT4")->text(), "Lowest Compression, Highest quality");
    EXPECT_EQ(d.slider()->minimum(), 1);
    EXPECT_EQ(d.slider()->maximum(), 100);
    d.setQUALITY(80);
    EXPECT_EQ(d.slider()->value(), 80);
    // The dialog is shown and the pending events are handled first, so that the layout has given
    // the controls their real sizes before they are measured.
    d.show();
    QCoreApplication::processEvents();
    EXPECT_GE(d.control<QLabel>("FIXEDTEXT1")->width(), d.control<QLabel>("FIXEDTEXT1")->sizeHint().width());
    // The two ends' texts wrap under their ends of the slider, uncut and well apart.
    const QRect sliderRect = d.slider()->geometry();
    QLabel *left = d.control<QLabel>("FIXEDTEXT2");
    QLabel *right = d.control<QLabel>("FIXEDTEXT4");
    for (QLabel *end : {left, right})
        EXPECT_GE(end->height(), end->heightForWidth(end->width())) << qPrintable(end->objectName());
    EXPECT_GE(right->geometry().left() - left->geometry().right(), 20);
    EXPECT_LT(left->geometry().center().x(), sliderRect.left() + sliderRect.width() / 3);
    EXPECT_GT(right->geometry().center().x(), sliderRect.right() - sliderRect.width() / 3);
    EXPECT_GE(d.progressiveBox()->width(), d.progressiveBox()->sizeHint().width());
    if (const QString dir = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR"); !dir.isEmpty())
        d.grab().save(dir + "/JPGSAVEOPTIONSWIN.png");

    struct Case { const char *typed; const char *text; int slider; };
    // Numbers above 100 become 100 in the field. The slider cannot go below 1, so an empty field
    // or a 0 puts it at 1 while the field keeps what was typed.
    const Case cases[] = {{"250", "100", 100}, {"55", "55", 55}, {"", "", 1}, {"0", "0", 1}, {"1234", "100", 100}};
    for (const Case &c : cases) {
        // Key clicks add to the text that is there, so the field is emptied before each case.
        d.qualityEdit()->clear();
        QTest::keyClicks(d.qualityEdit(), c.typed);
        EXPECT_EQ(d.qualityEdit()->text(), c.text) << c.typed;
        EXPECT_EQ(d.slider()->value(), c.slider) << c.typed;
    }
    d.slider()->setSliderPosition(37); // as a drag does
    EXPECT_EQ(d.qualityEdit()->text(), "37");
    EXPECT_EQ(d.QUALITY(), 0); // nothing before OK
}

TEST(JpegOptions, RememberedBetweenRequestsOnlyAfterOk)
{
    // The remembered options outlive a dialog, so they are reset to give the 80 and unchecked box
    // that the first action expects.
    resetJpegSaveOptions();
    // Values that the dialog does not give, so the results below must have come from the request.
    int quality = -1;
    int progressive = -1;
    onModal([](JPGSAVEOPTIONSWIN *d) {
        EXPECT_EQ(d->qualityEdit()->text(), "80");
        EXPECT_EQ(d->slider()->value(), 80);
        EXPECT_FALSE(d->progressiveBox()->isChecked());
        d->qualityEdit()->setText("55");
        d->progressiveBox()->setChecked(true);
        d->control<QPushButton>("PBOK")->click();
    });
    ASSERT_TRUE(GETJPGSAVEOPTIONS(nullptr, quality, progressive));
    EXPECT_EQ(quality, 55);
    EXPECT_EQ(progressive, 1);

    onModal([](JPGSAVEOPTIONSWIN *d) {
        EXPECT_EQ(d->qualityEdit()->text(), "55");
        EXPECT_TRUE(d->progressiveBox()->isChecked());
        d->qualityEdit()->setText("10");
        d->control<QPushButton>("PBCANCEL")->click();
    });
    // Cancel leaves both the caller's variables and the remembered values alone: the 10 typed
    // above is dropped and 55 stays.
    EXPECT_FALSE(GETJPGSAVEOPTIONS(nullptr, quality, progressive));
    EXPECT_EQ(quality, 55);
    EXPECT_EQ(rememberedJpegQuality(), 55);
    EXPECT_EQ(rememberedJpegProgressive(), 1);

    onModal([](JPGSAVEOPTIONSWIN *d) {
        d->qualityEdit()->clear();
        d->control<QPushButton>("PBOK")->click();
    });
    ASSERT_TRUE(GETJPGSAVEOPTIONS(nullptr, quality, progressive));
    // An empty field accepted with OK comes back as 0, which is below the slider's minimum of 1,
    // so callers have to cope with it.
    EXPECT_EQ(quality, 0);
}

} // namespace
