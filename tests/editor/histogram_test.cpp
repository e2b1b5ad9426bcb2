// The histogram buffers, the curves of the histogram window and the image information.
#include "editortesting.h"

#include "common/testimages.h"
#include "editor/histowin.h"
#include "editor/imageinfowin.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace editortest;

namespace {

// Checks the chain from the pixels of an open picture through the per-channel count buffers to the
// curves and scale of the histogram window, and separately the texts of the image information
// dialog. The pictures are small with known colours, so counts and curve points can be worked out
// by hand. TOGGLEHISTOWIN() comes before the buffers are read, and a later edit has to reach
// buffers and curves without another call.
class Histograms : public EditorTest {};

TEST_F(Histograms, CountsOfAKnownImage)
{
    // 100 pixels: 60 pure red, 30 white, 10 black.
    const img::RgbImage picture = testimages::byRule(10, 10, [](int x, int y, uint8_t *p) {
        const int i = y * 10 + x;
        // v is 0 for the white pixels too, so their red comes from the separate assignment below;
        // that is why red counts 60 + 30 = 90 at level 255.
        const uint8_t v = i < 60 ? 255 : 0;
        p[0] = i < 90 ? v : 0;
        p[1] = i >= 60 && i < 90 ? 255 : 0;
        p[2] = p[1];
        if (i >= 60 && i < 90)
            p[0] = 255;
    });
    EDITWIN *e = open(writeImage("known.png", picture));
    e->TOGGLEHISTOWIN();
    const HistogramBuffer &red = *histogramBuffer(HistogramChannel::Red);
    const HistogramBuffer &green = *histogramBuffer(HistogramChannel::Green);
    const HistogramBuffer &luma = *histogramBuffer(HistogramChannel::Brightness);
    EXPECT_EQ(red[255], 90u);
    EXPECT_EQ(red[0], 10u);
    EXPECT_EQ(green[255], 30u);
    EXPECT_EQ(green[0], 70u);
    EXPECT_EQ(luma[255], 30u);
    EXPECT_EQ(luma[76], 60u); // 0.299 x 255
    EXPECT_EQ(luma[0], 10u);

    HISTOWIN *h = registry()->histogramWindow();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->FINDMAXVALUE(), 90u);
    EXPECT_EQ(h->pointCount(), 256);
    // Level n is drawn at x = 21 + n and a count at y = 150 - count * 145 / maximum, in whole
    // numbers: 30 of 90 gives 150 - 48 = 102.
    EXPECT_EQ(h->curve(0)[255], QPoint(276, 5));        // the highest count reaches the top
    EXPECT_EQ(h->curve(1)[255], QPoint(276, 150 - 30 * 145 / 90));
    EXPECT_EQ(h->curve(2)[100], QPoint(121, 150));      // no pixel on the baseline

    QTest::mouseClick(h->channelBox(0), Qt::LeftButton); // the red maximum goes
    // With red off, the maximum is taken from the remaining channels, where green and blue have 70
    // pixels at level 0. The curves are rescaled to it, so green's level 0 now touches the top.
    EXPECT_EQ(h->FINDMAXVALUE(), 70u);
    EXPECT_EQ(h->curve(1)[0], QPoint(21, 5));
    for (int i = 1; i < 4; ++i)
        QTest::mouseClick(h->channelBox(i), Qt::LeftButton);
    EXPECT_EQ(h->FINDMAXVALUE(), 0u);
    EXPECT_EQ(h->pointCount(), 0);

    // The picture of a plot without curves: the plot area and the axes only.
    const QImage shot = h->plot()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(255, 255, 192));
    // The vertical axis is at x = 20, one pixel left of level 0, and the horizontal one on the
    // baseline y = 150.
    EXPECT_EQ(shot.pixelColor(20, 100), QColor(0, 0, 0));
    EXPECT_EQ(shot.pixelColor(100, 150), QColor(0, 0, 0));
}

TEST_F(Histograms, AnEditingCommandRefreshesTheCurves)
{
    EDITWIN *e = open(writeImage("flat.png", img::RgbImage::filled(20, 10, 0, 0, 0)));
    e->TOGGLEHISTOWIN();
    EXPECT_EQ((*histogramBuffer(HistogramChannel::Blue))[0], 200u);
    e->INVERTBLUE();
    EXPECT_EQ((*histogramBuffer(HistogramChannel::Blue))[255], 200u);
    EXPECT_EQ(registry()->histogramWindow()->curve(2)[255], QPoint(276, 5));
}

TEST_F(Histograms, ImageInformationTexts)
{
    EDITWIN *e = open(writeImage("info.png", testimages::byRule(7, 5, [](int x, int, uint8_t *p) {
        p[0] = uint8_t(x % 3);
        p[1] = 0;
        p[2] = 0;
    })));
    struct Expect {
        const char *width;
        const char *height;
        const char *colors;
        const char *modified;
    };
    const auto check = [&](const Expect &x) {
        // The handler has to be registered before IMAGEINFO() opens the modal dialog. It copies x
        // because it runs later, and its click on PBCLOSE ends the dialog.
        onNextModal([x](QWidget *w) {
            auto *dialog = qobject_cast<IMAGEINFOWIN *>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->caption(), "Info");
            EXPECT_EQ(dialog->valueText("WIDTH"), x.width);
            EXPECT_EQ(dialog->valueText("HEIGHT"), x.height);
            EXPECT_EQ(dialog->valueText("COLORS"), x.colors);
            EXPECT_EQ(dialog->valueText("MODIFIED"), x.modified);
            QTest::mouseClick(dialog->control<QPushButton>("PBCLOSE"), Qt::LeftButton);
        });
        e->IMAGEINFO();
    };
    check({"7", "5", "3", "No"});
    e->GRAYSCALE(); // levels 0, 1, 2 of red become the greys 0, 0, 1
    check({"7", "5", "2", "Yes"});
    e->replaceImage(img::RgbImage::filled(4, 9, 1, 1, 1));
    check({"4", "9", "1", "Yes"});
}

} // namespace
