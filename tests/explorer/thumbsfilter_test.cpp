// The image files filter dialog: what it shows from the explorer's values and what Apply,
// Remove and Cancel hand back.
#include "explorer/thumbsfilterwin.h"
#include "dialogfixtures.h"
#include "platform/runtime/dates.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Looks the button up by its control name and, as no position is given, clicks the middle of it.
// The tests call showModeless() first, so the click reaches a dialog that is on the screen.
void click(THUMBSFILTERWIN &dialog, const char *button)
{
    QTest::mouseClick(dialog.control<QPushButton>(button), Qt::LeftButton);
}

} // namespace

TEST(FilterDialog, FirstUseShowsNothingSetAndApplyGivesEmptyValues)
{
    THUMBSFILTERWIN dialog(nullptr);
    EXPECT_EQ(dialog.caption(), "Image Files Filter");
    for (const QString &name : THUMBSFILTERWIN::boxNames()) {
        // One name serves as the key of the box and, in lower case, as its label. The check is an
        // ASSERT because the next lines dereference the pointer.
        ASSERT_NE(dialog.box(name), nullptr) << qPrintable(name);
        EXPECT_EQ(dialog.box(name)->text(), name.toLower());
        EXPECT_FALSE(dialog.box(name)->isChecked());
    }
    for (const char *name : {"APPLYBUTTON", "PBCANCEL", "PBREMOVE"})
        EXPECT_FALSE(dialog.control<QPushButton>(name)->isDefault()) << name;
    dialog.showModeless();
    click(dialog, "APPLYBUTTON");
    EXPECT_EQ(dialog.dialogResult(), 1);
    EXPECT_TRUE(dialog.EXTENSIONS().isEmpty());
    EXPECT_TRUE(dialog.INCLUDEFILES().isEmpty());
    EXPECT_FALSE(dialog.MODIFIEDAFTER().isValid());
}

TEST(FilterDialog, ShowsTheGivenValuesAndApplyTakesTheEditedOnes)
{
    THUMBSFILTERWIN dialog(nullptr);
    dialog.setEXTENSIONS({"gif", "png"});
    dialog.setINCLUDEFILES("holiday");
    dialog.setEXCLUDEFILES("draft");
    dialog.setMODIFIEDAFTER(QDate(2003, 4, 5));
    // An invalid QDate stands for no limit and has to show as an empty field, not as some default
    // date.
    dialog.setMODIFIEDBEFORE(QDate());
    EXPECT_TRUE(dialog.box("GIF")->isChecked());
    EXPECT_TRUE(dialog.box("PNG")->isChecked());
    EXPECT_FALSE(dialog.box("JPG")->isChecked());
    EXPECT_EQ(dialog.edit("INFILES")->text(), "holiday");
    EXPECT_EQ(dialog.edit("MODAFTER")->text(), rt::dateText(QDate(2003, 4, 5)));
    EXPECT_TRUE(dialog.edit("MODBEFORE")->text().isEmpty());

    dialog.showModeless();
    // WMF is clicked before JPG, yet "jpg" must come first and "wmf" last in the result. GIF and
    // PNG are not clicked, so they come from setEXTENSIONS() alone.
    QTest::mouseClick(dialog.box("WMF"), Qt::LeftButton);
    QTest::mouseClick(dialog.box("JPG"), Qt::LeftButton);
    dialog.edit("INFILES")->setText("   ");
    dialog.edit("EXFILES")->setText("  tmp ");
    dialog.edit("MODBEFORE")->setText(rt::dateText(QDate(2003, 4, 5)));
    click(dialog, "APPLYBUTTON");
    EXPECT_EQ(dialog.dialogResult(), 1);
    // Box order, not the order of checking.
    EXPECT_EQ(dialog.EXTENSIONS(), (QStringList{"jpg", "gif", "png", "wmf"}));
    EXPECT_EQ(dialog.INCLUDEFILES(), ""); // blanks only: no condition
    EXPECT_EQ(dialog.EXCLUDEFILES(), "tmp");
    EXPECT_EQ(dialog.MODIFIEDAFTER(), QDate(2003, 4, 5));
    EXPECT_EQ(dialog.MODIFIEDBEFORE(), QDate(2003, 4, 5)); // same day allowed, nothing checked
}

TEST(FilterDialog, RemoveAndCancelHandBackNothing)
{
    struct Case { const char *button; int result; };
    // Each button gets its own dialog, so a result left by the first case cannot pass for the
    // second.
    for (const Case c : {Case{"PBREMOVE", 2}, Case{"PBCANCEL", -1}}) {
        THUMBSFILTERWIN dialog(nullptr);
        dialog.setINCLUDEFILES("abc");
        dialog.showModeless();
        // The field held "abc" and now holds "changed"; an empty INCLUDEFILES() shows that neither
        // the given nor the edited text is handed back.
        dialog.edit("INFILES")->setText("changed");
        click(dialog, c.button);
        EXPECT_EQ(dialog.dialogResult(), c.result) << c.button;
        EXPECT_TRUE(dialog.INCLUDEFILES().isEmpty()) << c.button;
    }
}

TEST(FilterDialog, EscapeIsCancel)
{
    THUMBSFILTERWIN dialog(nullptr);
    dialog.showModeless();
    // The key goes to the dialog itself, not to a field, and must give the same -1 as PBCANCEL.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.dialogResult(), -1);
}

TEST(FilterDialog, TextThatIsNoDateIsTheEmptyDate)
{
    THUMBSFILTERWIN dialog(nullptr);
    dialog.showModeless();
    // 99 is neither a day nor a month, so this is no date whichever of the two is read first.
    dialog.edit("MODAFTER")->setText("99.99.9999");
    click(dialog, "APPLYBUTTON");
    EXPECT_FALSE(dialog.MODIFIEDAFTER().isValid());
}
