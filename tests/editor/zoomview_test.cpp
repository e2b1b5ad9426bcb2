#include "editor/zoomview.h"
#include "foundation/menus/menus.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomView, FirstViewIsNormalWhenTheImageFitsElseTheRowBelowTheRatio)
{
    const struct { QSize image; QSize room; int index; QSize zoomed; } cases[] = {
        {{400, 300}, {800, 600}, 4, {400, 300}},   // fits: 1:1
        {{800, 600}, {800, 600}, 4, {800, 600}},   // exactly the room still fits
        {{1600, 600}, {800, 600}, 3, {800, 300}},  // ratio 0.5 is row 1:2
        {{1601, 600}, {800, 600}, 2, {534, 200}},  // just under 0.5: 1:3
        {{4000, 3000}, {800, 600}, 1, {1000, 750}}, // below 1:4 stays at 1:4, larger than the room
        {{900, 100}, {800, 600}, 3, {450, 50}},     // the narrower side decides
    };
    for (const auto &c : cases) {
        ZoomView v;
        v.fitWhole(c.image, c.room);
        EXPECT_EQ(v.index(), c.index) << c.image.width();
        EXPECT_EQ(v.zoomed(), c.zoomed) << c.image.width();
        EXPECT_EQ(v.view(), c.zoomed) << c.image.width();
        EXPECT_DOUBLE_EQ(v.factor(), zoomTable()[size_t(c.index - 1)].factor);
        EXPECT_FALSE(v.horizontalBar());
        EXPECT_FALSE(v.verticalBar());
    }
}

TEST(ZoomView, StepsStopAtBothEndsOfTheTable)
{
    ZoomView v;
    EXPECT_EQ(v.row(), nullptr); // nothing laid out yet
    ASSERT_TRUE(v.setIndex(1));
    EXPECT_EQ(v.nextIndexOut(), 0);
    EXPECT_EQ(v.nextIndexIn(), 2);
    int steps = 0;
    while (int next = v.nextIndexIn()) {
        ASSERT_TRUE(v.setIndex(next));
        ++steps;
    }
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(v.index(), 7);
    EXPECT_DOUBLE_EQ(v.factor(), 4.0);
    EXPECT_EQ(v.row()->menuId, menus::editorItem::Zoom4To1);
    EXPECT_EQ(v.nextIndexOut(), 6);
}

TEST(ZoomView, RowsOutsideTheTableAndTheRowInForceAreRefused)
{
    ZoomView v;
    ASSERT_TRUE(v.setIndex(4));
    for (int index : {0, -1, 8, 100})
        EXPECT_FALSE(v.setIndex(index, true)) << index;
    EXPECT_EQ(v.index(), 4);
    EXPECT_FALSE(v.setIndex(4));      // unchanged
    EXPECT_TRUE(v.setIndex(4, true)); // unless forced
    EXPECT_TRUE(v.setIndex(2));
    EXPECT_DOUBLE_EQ(v.factor(), 0.3333333333333);
    EXPECT_EQ(v.row()->menuId, menus::editorItem::Zoom1To3);
}

TEST(ZoomView, LayoutGivesBarsWhereTheZoomedImageOverflows)
{
    const int extent = 16;
    const struct {
        const char *what;
        QSize image;
        bool horizontal, vertical;
        QSize view;
    } cases[] = {
        {"fits", {300, 200}, false, false, {300, 200}},
        {"too wide", {900, 200}, true, false, {500, 200}},
        {"too high", {300, 900}, false, true, {300, 400}},
        {"both", {900, 900}, true, true, {484, 384}},
        // The horizontal bar takes 16 rows, and 390 rows no longer fit in 384.
        {"wide, then the bar makes it too high", {900, 390}, true, true, {484, 384}},
        // The vertical bar takes 16 columns, and 490 columns no longer fit in 484.
        {"high, then the bar makes it too wide", {490, 900}, true, true, {484, 384}},
        {"wide, and still low enough", {900, 384}, true, false, {500, 384}},
    };
    for (const auto &c : cases) {
        ZoomView v;
        ASSERT_TRUE(v.setIndex(4));
        v.layout(c.image, QSize(500, 400), extent);
        EXPECT_EQ(v.zoomed(), c.image) << c.what;
        EXPECT_EQ(v.horizontalBar(), c.horizontal) << c.what;
        EXPECT_EQ(v.verticalBar(), c.vertical) << c.what;
        EXPECT_EQ(v.view(), c.view) << c.what;
        EXPECT_EQ(v.origin(), QPoint(1, 1)) << c.what;
    }
}

TEST(ZoomView, LayoutZoomsWithTheFactorInForce)
{
    ZoomView v;
    ASSERT_TRUE(v.setIndex(5)); // 2:1
    v.layout(QSize(101, 51), QSize(1000, 1000), 16);
    EXPECT_EQ(v.zoomed(), QSize(202, 102));
    ASSERT_TRUE(v.setIndex(2)); // 1:3, rounded half away from zero
    v.layout(QSize(100, 50), QSize(1000, 1000), 16);
    EXPECT_EQ(v.zoomed(), QSize(33, 17));
}

TEST(ZoomView, ScrollingIsHeldWithinTheZoomedImage)
{
    ZoomView v;
    ASSERT_TRUE(v.setIndex(4));
    v.layout(QSize(900, 900), QSize(500, 400), 16); // view 484 x 384
    EXPECT_EQ(v.horizontalMaximum(), 900 - 484 + 1);
    EXPECT_EQ(v.verticalMaximum(), 900 - 384 + 1);
    const struct { int x, y; QPoint origin; } cases[] = {
        {1, 1, {1, 1}},
        {200, 300, {200, 300}},
        {417, 517, {417, 517}},   // the last column and row come into view
        {418, 600, {417, 517}},   // no further
        {0, -5, {1, 1}},          // never before the first
    };
    for (const auto &c : cases) {
        v.scrollToX(c.x);
        v.scrollToY(c.y);
        EXPECT_EQ(v.origin(), c.origin) << c.x << "," << c.y;
    }
    // A new layout starts at the top-left corner again, and a view without bars cannot scroll.
    v.layout(QSize(100, 100), QSize(500, 400), 16);
    EXPECT_EQ(v.origin(), QPoint(1, 1));
    v.scrollToX(50);
    v.scrollToY(50);
    EXPECT_EQ(v.origin(), QPoint(1, 1));
}

} // namespace
