/*
 * Checks the page setup dialog against the stored print options. Opening the window reads the
 * settings and fills the fields, OK writes them back, and Cancel leaves the stored values alone.
 * Each test starts from cleared settings, so the first window opened in it shows the defaults. The
 * last test follows the keyboard order through the groups.
 */
#include "foundation/pagesetup.h"
#include "foundation/settings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>

namespace {

// The name is the control's object name; a wrong name or type gives null, which the callers below
// would dereference.
QLineEdit *edit(OPTIONSWIN &d, const char *name) { return d.control<QLineEdit>(name); }
QRadioButton *radio(OPTIONSWIN &d, const char *name) { return d.control<QRadioButton>(name); }

class PageSetup : public ::testing::Test {
protected:
    // Without this, values stored by one test would replace the defaults the next one expects.
    void SetUp() override { QSettings().clear(); }
};

TEST_F(PageSetup, FreshSettingsShowTheDefaults)
{
    OPTIONSWIN d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_EQ(d.caption(), "Page Setup");
    EXPECT_EQ(d.control<QGroupBox>("GROUPBOX1")->title(), "Thumbnails Print Setup");
    EXPECT_EQ(d.control<QGroupBox>("MARGINS")->title(), "Paper Margins (pixels)");
    EXPECT_EQ(d.control<QPushButton>("PBOK")->text(), "&Ok");
    EXPECT_FALSE(edit(d, "COMPANYLOGO")->isEnabled());
    EXPECT_EQ(edit(d, "COMPANYLOGO")->text(), "");
    // Field names paired with the text a fresh store must give, such as 200 for IMAGEWIDTH.
    const std::pair<const char *, const char *> defaults[] = {
        {"STARTINGROW", "20"}, {"STARTINGCOLUMN", "10"}, {"IMAGEWIDTH", "200"}, {"IMAGEHEIGHT", "200"},
        {"NOOFIMAGES", "3"}, {"HORSPACING", "10"}, {"VERSPACING", "10"}, {"SISTARTINGROW", "40"},
        {"SISTARTINGCOLUMN", "10"}, {"LEFTMARGIN", "10"}, {"RIGHTMARGIN", "10"}, {"TOPMARGIN", "20"},
        {"BOTTOMMARGIN", "25"},
    };
    for (auto [name, value] : defaults) {
        ASSERT_NE(edit(d, name), nullptr) << name;
        EXPECT_EQ(edit(d, name)->text(), value) << name;
    }
    EXPECT_TRUE(radio(d, "FITINPAGE")->isChecked());
    EXPECT_FALSE(radio(d, "ACTUALSIZE")->isChecked());
    EXPECT_TRUE(radio(d, "PRORTRAIT")->isChecked());
    EXPECT_EQ(d.orientationValue(), "P");
}

TEST_F(PageSetup, OkStoresEverythingCancelNothing)
{
    {
        OPTIONSWIN d(nullptr);
        d.showModeless();
        edit(d, "IMAGEWIDTH")->clear();
        // Key events pass through the field's own limit as a user's typing does, so 12345 stops at
        // 123.
        QTest::keyClicks(edit(d, "IMAGEWIDTH"), "12345"); // three digits at most
        EXPECT_EQ(edit(d, "IMAGEWIDTH")->text(), "123");
        edit(d, "LEFTMARGIN")->setText("0");
        radio(d, "ACTUALSIZE")->setChecked(true);
        radio(d, "LANDSCAPE")->setChecked(true);
        // LANDSCAPE was checked after ACTUALSIZE; in one shared group that would have unchecked
        // ACTUALSIZE.
        EXPECT_TRUE(radio(d, "ACTUALSIZE")->isChecked()); // two separate groups
        d.control<QPushButton>("PBCANCEL")->click();
        EXPECT_EQ(d.dialogResult(), -1);
    }
    // Cancel dropped the typed 123 and the landscape choice, so the defaults 200 and 1 are what
    // the store holds.
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Print Options", "Image Width"), 200); // defaults written at read
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Print Options", "Orientation"), 1);
    {
        OPTIONSWIN d(nullptr);
        d.showModeless();
        edit(d, "IMAGEWIDTH")->setText("123");
        edit(d, "LEFTMARGIN")->setText("0");
        radio(d, "ACTUALSIZE")->setChecked(true);
        radio(d, "LANDSCAPE")->setChecked(true);
        d.control<QPushButton>("PBOK")->click();
        EXPECT_EQ(d.dialogResult(), 1);
    }
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Print Options", "Image Width"), 123);
    // The radio buttons are stored as numbers: ACTUALSIZE gives 1 here, and LANDSCAPE gives 2
    // where portrait gave 1.
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Print Options", "SI Print Type"), 1);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Print Options", "Orientation"), 2);
    // A stored 0 comes back as its default.
    OPTIONSWIN again(nullptr);
    // OK stored 0 for this field, yet the new window shows 10, while the nonzero 123 below comes
    // back unchanged.
    EXPECT_EQ(edit(again, "LEFTMARGIN")->text(), "10");
    EXPECT_EQ(edit(again, "IMAGEWIDTH")->text(), "123");
    EXPECT_TRUE(radio(again, "ACTUALSIZE")->isChecked());
    EXPECT_EQ(again.orientationValue(), "L");
}

TEST_F(PageSetup, TabGoesThroughTheFieldsTopToBottomGroupByGroup)
{
    OPTIONSWIN d(nullptr);
    d.show();
    d.activateWindow();
    // Only the active window has a focus widget; before activation focusWidget() could be null and
    // the key clicks would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The orientation group stands below the thumbnail fields, yet comes after the
    // single-image settings, as the groups are listed.
    const char *order[] = {"STARTINGROW", "STARTINGCOLUMN", "IMAGEWIDTH", "IMAGEHEIGHT", "NOOFIMAGES",
                           "HORSPACING", "VERSPACING", "SISTARTINGROW", "SISTARTINGCOLUMN"};
    d.control<QWidget>(order[0])->setFocus();
    for (size_t i = 1; i < std::size(order); ++i) {
        // The key goes to whichever widget has the focus now, so each step depends on the one
        // before, and the assertion stops at the first wrong stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d.control<QWidget>(order[i])) << order[i];
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Either orientation button may take the focus; the test fixes only the kind of control and
    // its group box.
    EXPECT_TRUE(qobject_cast<QRadioButton *>(QApplication::focusWidget()));
    EXPECT_EQ(QApplication::focusWidget()->parentWidget(), d.control<QWidget>("GROUPBOX2"));
}

} // namespace
