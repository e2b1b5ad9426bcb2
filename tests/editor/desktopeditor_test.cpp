// The editor as a user meets it among other windows: cascade and tile leave it the size that
// shows its picture, and the histogram window moves on to the editor used last when the one it
// showed closes.
#include "editortesting.h"

#include "common/testimages.h"
#include "editor/histowin.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace editortest;

namespace {

class DesktopEditor : public EditorTest {};

img::RgbImage flat(int width, int height, uint8_t red)
{
    return testimages::byRule(width, height, [red](int, int, uint8_t *p) {
        p[0] = red;
        p[1] = 0;
        p[2] = 0;
    });
}

TEST_F(DesktopEditor, CascadeAndTileKeepTheSizeThatShowsThePicture)
{
    shell->resize(900, 700);
    EDITWIN *first = open(writeImage("first.png", flat(240, 160, 10)));
    EDITWIN *second = open(writeImage("second.png", flat(120, 300, 200)));
    const QSize firstSize = first->windowSize();
    const QSize secondSize = second->windowSize();
    ASSERT_EQ(first->subWindow()->size(), firstSize);
    struct Step {
        const char *label;
        int style;
    };
    for (const Step &step : {Step{"cascade", 1}, Step{"tile", 2}, Step{"side by side", 3}}) {
        SCOPED_TRACE(step.label);
        shell->arrange(step.style);
        EXPECT_EQ(first->subWindow()->size(), firstSize);
        EXPECT_EQ(second->subWindow()->size(), secondSize);
        // The picture is shown whole: the canvas is the picture's size at the zoom in force.
        EXPECT_EQ(first->viewSize(), first->zoomedSize());
    }
    // A maximised editor stays maximised.
    second->subWindow()->showMaximized();
    shell->arrange(1);
    EXPECT_FALSE(first->subWindow()->isMaximized());
    EXPECT_EQ(first->subWindow()->size(), firstSize);
}

TEST_F(DesktopEditor, TheHistogramFollowsTheFocusListWhenItsEditorCloses)
{
    EDITWIN *a = open(writeImage("a.png", flat(8, 8, 40)));
    EDITWIN *b = open(writeImage("b.png", flat(8, 8, 220)));
    EDITWIN *c = open(writeImage("c.png", flat(8, 8, 130)));
    c->TOGGLEHISTOWIN();
    HISTOWIN *h = registry()->histogramWindow();
    ASSERT_NE(h, nullptr);
    // Used in the order a, b, then c, whose histogram shows.
    registry()->focusList().clear();
    a->FOCUSCHANGE(false);
    b->FOCUSCHANGE(false);
    c->UPDATEHISTOGRAM();
    ASSERT_EQ((*histogramBuffer(HistogramChannel::Red))[130], 64u);
    EXPECT_EQ(h->caption(), "Histogram: c.png");

    c->closeWindow();
    flush();
    ASSERT_EQ(registry()->histogramWindow().data(), h);
    EXPECT_EQ(h->caption(), "Histogram: b.png");
    EXPECT_EQ((*histogramBuffer(HistogramChannel::Red))[220], 64u);
    EXPECT_EQ((*histogramBuffer(HistogramChannel::Red))[130], 0u);

    // With the focus list empty the newest open editor is shown.
    registry()->focusList().clear();
    b->closeWindow();
    flush();
    EXPECT_EQ(h->caption(), "Histogram: a.png");
    EXPECT_EQ((*histogramBuffer(HistogramChannel::Red))[40], 64u);
}

} // namespace
