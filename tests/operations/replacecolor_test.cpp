// The replace colour dialog: black and white at start, each colour changed on its own, the
// tolerance, and what OK and Cancel hand back.
#include "ops2testing.h"

#include "engine/actions.h"
#include "operations/replacecolorwin.h"
#include "platform/gui/colorswatch.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ops2;

namespace {

// Checks the dialog as built, then presses OK at once to show that the untouched presets come
// back: black to white with tolerance 0.
TEST(ReplaceColor, ControlsAndStartValues)
{
    REPLACECOLORWIN d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "Replace Color");
    const std::pair<const char *, const char *> labels[] = {
        {"FIXEDTEXT1", "Old Color:"}, {"FIXEDTEXT2", "New Color:"}, {"FIXEDTEXT3", "Tollerance:"}, {"FIXEDTEXT4", "( 0 - 9 )"}};
    for (auto [name, text] : labels)
        EXPECT_EQ(d.control<QLabel>(name)->text(), text) << name;
    EXPECT_EQ(d.control<QPushButton>("PBCHANGEOLDCOLOR")->text(), "Change");
    EXPECT_EQ(d.control<QPushButton>("PBCHANGENEWCOLOR")->text(), "Change");
    EXPECT_EQ(d.oldSwatch()->color(), QColor(0, 0, 0));
    EXPECT_EQ(d.newSwatch()->color(), QColor(255, 255, 255));
    EXPECT_TRUE(d.toleranceEdit()->text().isEmpty());

    d.showModeless();
    // "Ok" above "Cancel".
    EXPECT_LT(d.control("PBOK")->y(), d.control("PBCANCEL")->y());
    click(&d, "PBOK");
    EXPECT_EQ(d.dialogResult(), 1);
    // Colour components run from 0 to 255, so a sum of 0 means that each of the three is 0.
    EXPECT_EQ(d.OLDRED() + d.OLDGREEN() + d.OLDBLUE(), 0);
    EXPECT_EQ(d.NEWRED(), 255);
    EXPECT_EQ(d.NEWGREEN(), 255);
    EXPECT_EQ(d.NEWBLUE(), 255);
    // The tolerance edit is still empty here, and an empty edit counts as 0.
    EXPECT_EQ(d.TOLLERANCE(), 0);
}

// The edit keeps one character, so "45" comes back as 4. Empty input and a letter both give 0 and
// do not stop OK from closing the dialog. Each case needs its own dialog because OK ends it.
TEST(ReplaceColor, ToleranceTakesOneDigit)
{
    struct Case { const char *typed; int tolerance; };
    const Case cases[] = {{"4", 4}, {"9", 9}, {"45", 4}, {"", 0}, {"a", 0}};
    for (const Case &c : cases) {
        REPLACECOLORWIN d(nullptr);
        d.showModeless();
        typeInto(&d, "TOLLERANCE", c.typed);
        click(&d, "PBOK");
        EXPECT_EQ(d.TOLLERANCE(), c.tolerance) << c.typed;
    }
}

// Changes the two colours in turn, with a cancelled request for each, and checks that neither
// touches the other. The final values are then carried into a command, tying the dialog's getters
// to the command's layout.
TEST(ReplaceColor, EachColourChangesAloneAndCancelKeepsIt)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    REPLACECOLORWIN d(nullptr);
    d.showModeless();

    answers.colorAnswers.push_back(QColor(100, 110, 120));
    click(&d, "PBCHANGEOLDCOLOR");
    ASSERT_EQ(answers.colors.size(), 1u);
    EXPECT_EQ(answers.colors[0].initial, QColor(0, 0, 0));
    EXPECT_EQ(answers.colors[0].owner, &d);
    EXPECT_EQ(d.oldSwatch()->color(), QColor(100, 110, 120));
    EXPECT_EQ(d.newSwatch()->color(), QColor(255, 255, 255));

    // An explicit nullopt in the queue is a cancelled colour dialog: the request is recorded but
    // the swatch stays as it is.
    answers.colorAnswers.push_back(std::nullopt);
    click(&d, "PBCHANGENEWCOLOR");
    ASSERT_EQ(answers.colors.size(), 2u);
    EXPECT_EQ(answers.colors[1].initial, QColor(255, 255, 255));
    EXPECT_EQ(d.newSwatch()->color(), QColor(255, 255, 255));

    answers.colorAnswers.push_back(QColor(1, 2, 3));
    click(&d, "PBCHANGENEWCOLOR");
    answers.colorAnswers.push_back(std::nullopt);
    click(&d, "PBCHANGEOLDCOLOR");
    // Requests are counted over both buttons: 0 is old, 1 and 2 are new, 3 is old again. The last
    // one must therefore open on 100, 110, 120 from the first answer, not on the new colour chosen
    // just before.
    EXPECT_EQ(answers.colors[3].initial, QColor(100, 110, 120));
    EXPECT_EQ(d.oldSwatch()->color(), QColor(100, 110, 120));
    typeInto(&d, "TOLLERANCE", "2");
    click(&d, "PBOK");
    EXPECT_EQ(d.OLDRED(), 100);
    EXPECT_EQ(d.OLDGREEN(), 110);
    EXPECT_EQ(d.OLDBLUE(), 120);
    EXPECT_EQ(d.NEWRED(), 1);
    EXPECT_EQ(d.NEWGREEN(), 2);
    EXPECT_EQ(d.NEWBLUE(), 3);

    // The builder keeps the old colour in components and packs the new one.
    const rt::Value command = buildCommand(Action::ReplaceColor, GETACTIONDESC(Action::ReplaceColor), [&d](const char *p) {
        if (QLatin1String(p) == QLatin1String("NEWCOLOR"))
            return rt::Value(d.NEWRED() + 256 * d.NEWGREEN() + 65536 * d.NEWBLUE());
        return propertyValue(&d, p);
    });
    EXPECT_TRUE(commandFitsLayout(command));
    EXPECT_EQ(command.at(2).toInt(), 100);
    EXPECT_EQ(command.at(4).toInt(), 120);
    // 1 + 512 + 196608 = 197121, in the one element that follows the old colour's components; the
    // tolerance comes after it.
    EXPECT_EQ(command.at(5).toInt(), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(command.at(6).toInt(), 2);
}

// The typed 3 is dropped and the tolerance reads 0.
TEST(ReplaceColor, CancelHandsBackNothing)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    REPLACECOLORWIN d(nullptr);
    d.showModeless();
    answers.colorAnswers.push_back(QColor(9, 9, 9));
    click(&d, "PBCHANGENEWCOLOR");
    typeInto(&d, "TOLLERANCE", "3");
    click(&d, "PBCANCEL");
    EXPECT_EQ(d.dialogResult(), -1);
    EXPECT_EQ(d.TOLLERANCE(), 0);
    EXPECT_TRUE(answers.messages.empty());

    // A second dialog starts from white and an empty tolerance, so choices made in the first one
    // are not kept between instances.
    REPLACECOLORWIN again(nullptr);
    EXPECT_EQ(again.newSwatch()->color(), QColor(255, 255, 255));
    EXPECT_TRUE(again.toleranceEdit()->text().isEmpty());
}

} // namespace
