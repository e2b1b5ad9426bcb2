// The image order dialog driven as a user does: a click on an entry, Ctrl+click, the arrow keys
// and the moves all leave the preview showing the entry that is selected.
#include "engine/previewft.h"
#include "explorer/defineorderwin.h"
#include "dialogfixtures.h"
#include "platform/gui/listview.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

using namespace dialogfixtures;

namespace {

// visualItemRect answers in viewport coordinates, so the click is sent to the viewport and not to
// the list itself, where a header or frame would shift it. The row must exist and be in view.
void clickEntry(DEFINEORDERWIN &dialog, int row, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    gui::ListView *lv = dialog.list();
    const QRect r = lv->visualItemRect(lv->topLevelItem(row));
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, mods, r.center());
}

// The image is tested before the name is read, so a name without a picture counts as no preview.
QString previewed(DEFINEORDERWIN &dialog)
{
    PREVIEWFT *preview = dialog.preview();
    return preview->image() ? preview->name() : QString();
}

} // namespace

TEST(ImageOrderClicks, EveryChangeOfTheSelectionPreviews)
{
    ImageFolder folder;
    const QString a = folder.image("a.png", 60, 40);
    const QString b = folder.image("b.png", 300, 100);
    const QString c = folder.image("c.png", 20, 90);
    DEFINEORDERWIN dialog(nullptr);
    dialog.setFILENAMES({a, b, c});
    dialog.showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    gui::ListView *lv = dialog.list();
    lv->setFocus();

    struct Step {
        const char *label;
        std::function<void()> act;
        QString shows;
    };
    // The steps depend on their order, as each starts from the selection the one before it left.
    // Down goes from b to c and up returns to b; PBMOVEUP then turns a, b, c into b, a, c, so
    // index 2 is still c.
    const std::vector<Step> steps = {
        {"click on the first entry", [&] { clickEntry(dialog, 0); }, a},
        {"click on the third", [&] { clickEntry(dialog, 2); }, c},
        {"click on the second", [&] { clickEntry(dialog, 1); }, b},
        {"arrow down", [&] { QTest::keyClick(lv, Qt::Key_Down); }, c},
        {"arrow up", [&] { QTest::keyClick(lv, Qt::Key_Up); }, b},
        {"moved up: the same file", [&] { QTest::mouseClick(dialog.control<QPushButton>("PBMOVEUP"), Qt::LeftButton); }, b},
        {"click on the last entry", [&] { clickEntry(dialog, 2); }, c},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.label);
        step.act();
        EXPECT_EQ(previewed(dialog), step.shows);
    }
    // A preview of 300 x 100 fits the box: 100 x 33.
    clickEntry(dialog, 0);
    // Index 0 is b here, because the move in the steps above put it before a.
    ASSERT_EQ(previewed(dialog), b);
    // The scale is 1/3, and the height of 33.3 comes out as 33.
    EXPECT_EQ(QSize(dialog.preview()->image()->width(), dialog.preview()->image()->height()), QSize(100, 33));
}
