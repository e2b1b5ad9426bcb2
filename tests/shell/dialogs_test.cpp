// The general options, about and wizard windows: start values, what their buttons store and
// how they close.
#include "shelltesting.h"

#include "platform/gui/listbox.h"
#include "platform/gui/richedit.h"
#include "platform/gui/uiseam.h"
#include "platform/system/urlopener.h"
#include "shell/generalprogoptionswin.h"
#include "shell/helpaboutwin.h"
#include "shell/selectwizardwin.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using shelltest::clearSettings;

// Ordered by the stored "Load" code, which is the index plus one: SHELL is 1 and WIZARDS is 6.
const char *const startButtons[] = {"SHELL", "IMAGEEXPLORER", "BATCHEDITOR", "HTML", "ARCHIVIST", "WIZARDS"};

// The names of the checked radio buttons, in template order.
QStringList checkedButtons(const gui::Dialog &d)
{
    QStringList names;
    // The six start choices come before the two folder choices, so an expected list names the
    // start button first, as in {"SHELL", "ONDEMAND"}.
    for (const char *n : {"SHELL", "IMAGEEXPLORER", "BATCHEDITOR", "HTML", "ARCHIVIST", "WIZARDS", "ONDEMAND", "BEGINING"}) {
        auto *b = d.control<QRadioButton>(QLatin1String(n));
        // Not fatal, so one missing control is reported and the rest are still looked up; the null
        // test below covers it.
        EXPECT_NE(b, nullptr) << n;
        if (b && b->isChecked())
            names.append(QLatin1String(n));
    }
    return names;
}

// Looks the control up as QAbstractButton, so push buttons and radio buttons both work. The click
// lands 8 pixels in, or at half the width of a narrower button: one 10 pixels wide is hit at x =
// 5.
void click(const gui::Dialog &d, const char *name)
{
    auto *b = d.control<QAbstractButton>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    // Near the left edge: a radio button answers clicks on its indicator and text only.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(std::min(8, b->width() / 2), b->height() / 2));
}

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        clearSettings();
        // Records the address instead of starting a browser, and returns true as if it had opened.
        sys::setUrlOpener([this](const QUrl &url) {
            urls.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        // The recording opener captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        sys::setUrlOpener({});
        clearSettings();
    }
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped{&answers};
    QList<QUrl> urls;
};

TEST_F(Dialogs, GeneralOptionsOpensOnTheStoredValues)
{
    // The codes as stored, where 0 stands for "leave the key unwritten". The last case holds codes
    // outside both ranges, 9 and 3, and then no button is checked in either group.
    struct Case {
        int load, folders;
        QStringList checked;
    };
    const std::vector<Case> cases = {
        {0, 0, {"SHELL", "ONDEMAND"}}, // nothing stored: the defaults
        {2, 2, {"IMAGEEXPLORER", "BEGINING"}},
        {6, 1, {"WIZARDS", "ONDEMAND"}},
        {9, 3, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.load);
        // Needed in each pass, since a zero writes nothing and the values of the case before would
        // otherwise still be read.
        clearSettings();
        if (c.load)
            ORVAN_SETRTREGINT("General Options", "Load", c.load);
        if (c.folders)
            ORVAN_SETRTREGINT("General Options", "Folders", c.folders);
        GENERALPROGOPTIONSWIN dialog(nullptr);
        ASSERT_TRUE(dialog.loaded());
        EXPECT_EQ(dialog.caption(), "General Options");
        EXPECT_EQ(checkedButtons(dialog), c.checked);
    }
}

TEST_F(Dialogs, GeneralOptionsOkStoresTheChoiceAndCancelNothing)
{
    {
        // Code 9 matches no start button, so LOADONINIT falls back to 1, and OK replaces the
        // stored 9 with that 1. Folders was never stored, and OK writes its default, 1.
        ORVAN_SETRTREGINT("General Options", "Load", 9);
        GENERALPROGOPTIONSWIN dialog(nullptr);
        dialog.showModeless();
        EXPECT_EQ(dialog.LOADONINIT(), 1); // nothing checked
        click(dialog, "PBOK");
        EXPECT_EQ(dialog.dialogResult(), 1);
        EXPECT_EQ(ORVAN_QUERYRTREGINT("General Options", "Load"), 1);
        EXPECT_EQ(ORVAN_QUERYRTREGINT("General Options", "Folders"), 1);
    }
    for (int code = 1; code <= 6; ++code) {
        SCOPED_TRACE(code);
        GENERALPROGOPTIONSWIN dialog(nullptr);
        dialog.showModeless();
        click(dialog, startButtons[code - 1]);
        // Odd codes choose BEGINING, stored as 2, and even codes ONDEMAND, stored as 1. The dialog
        // opens on what the pass before stored, so the folder choice really changes each time:
        // code 1 turns 1 into 2, code 2 turns it back.
        click(dialog, code % 2 ? "BEGINING" : "ONDEMAND");
        EXPECT_EQ(dialog.LOADONINIT(), code);
        click(dialog, "PBOK");
        EXPECT_EQ(ORVAN_QUERYRTREGINT("General Options", "Load"), code);
        EXPECT_EQ(ORVAN_QUERYRTREGINT("General Options", "Folders"), code % 2 ? 2 : 1);
    }
    {
        GENERALPROGOPTIONSWIN dialog(nullptr);
        dialog.showModeless();
        // The loop ended with Load 6 and Folders 1. ARCHIVIST is code 5, so a Cancel that stored
        // the choice would show up as a 5 below.
        click(dialog, "ARCHIVIST");
        click(dialog, "ONDEMAND");
        click(dialog, "PBCANCEL");
        EXPECT_EQ(dialog.dialogResult(), -1);
        EXPECT_EQ(ORVAN_QUERYRTREGINT("General Options", "Load"), 6);
        EXPECT_EQ(ORVAN_QUERYRTREGINT("General Options", "Folders"), 1);
    }
}

TEST_F(Dialogs, AboutBoxShowsItsTextsAndCloses)
{
    HELPABOUTWIN dialog(nullptr);
    ASSERT_TRUE(dialog.loaded());
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    const std::vector<std::pair<const char *, QString>> texts = {
        {"VERSIONFT", "Version: 1.0.5"},
        {"RELEASEFT", "Release Date: Nov. 12, 1999"},
    };
    for (const auto &[name, text] : texts) {
        auto *label = dialog.control<QLabel>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 255, 192));
    }
    EXPECT_TRUE(dialog.control<QLabel>("WEBSITEFT")->text().startsWith("Web Site: http"));
    EXPECT_TRUE(dialog.control<QLabel>("EMALFT")->text().startsWith("Email: "));
    auto *info = dialog.control<gui::RichEdit>("INFO");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isReadOnly());
    EXPECT_FALSE(info->toPlainText().isEmpty());
    EXPECT_FALSE(dialog.control<QPushButton>("PBCLOSE")->icon().isNull());
    EXPECT_FALSE(dialog.control<QPushButton>("PBVISITWEB")->icon().isNull());

    dialog.showModeless();
    click(dialog, "PBVISITWEB");
    // Fatal on purpose: exactly one address must have reached the opener set in SetUp.
    ASSERT_EQ(urls.size(), 1);
    EXPECT_TRUE(dialog.isVisible()); // the web-site button leaves the box open
    click(dialog, "PBCLOSE");
    EXPECT_EQ(dialog.dialogResult(), 1);
    EXPECT_FALSE(dialog.isVisible());
}

// Answers SHOWHELPTOPIC as the shell does, recording the topics.
class HelpOwner : public QWidget {
    Q_OBJECT
public:
    QStringList topics;
    // The dialog knows its owner only as a widget, so the method has to be found by name through
    // the meta object. That is why it is Q_INVOKABLE, and why the moc file is included at the end.
    Q_INVOKABLE void SHOWHELPTOPIC(const QString &topic) { topics.append(topic); }
};

TEST_F(Dialogs, WizardListHoldsTheJobsWithTheirNumbers)
{
    // Declared before the dialog so that it is destroyed after it; a parent that went first would
    // try to delete a child living on the stack.
    HelpOwner owner;
    SELECTWIZARDWIN dialog(&owner);
    ASSERT_TRUE(dialog.loaded());
    EXPECT_EQ(dialog.caption(), "Available Wizards ...");
    EXPECT_FALSE(dialog.windowIcon().isNull());
    auto *list = dialog.control<gui::ListBox>("WIZARDLB");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 8);
    // Sorted as the list box sorts; each entry keeps its job number.
    const std::vector<std::pair<QString, int>> expected = {
        {"Add border to images", 8},
        {"Buttonize images", 7},
        {"Convert images to a different format", 1},
        {"Create a contact sheet", 5},
        {"Print images thumbnails", 6},
        {"Resize images", 2},
        {"Stamp images with another image", 4},
        {"Stamp images with text", 3},
    };
    // The number travels with its entry and is not the row: row 0 holds job 8, while job 1 stands
    // in row 2.
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(list->item(row)->text(), expected[size_t(row)].first);
        EXPECT_EQ(list->value(row).toInt(), expected[size_t(row)].second);
    }
    EXPECT_EQ(list->selectedRow(), 0);

    dialog.showModeless();
    click(dialog, "PBOK");
    EXPECT_TRUE(dialog.isVisible()); // Continue starts nothing
    // A result of 0 means the dialog has not been ended; Cancel below gives -1.
    EXPECT_EQ(dialog.dialogResult(), 0);
    click(dialog, "PBHELP");
    EXPECT_EQ(owner.topics, QStringList{"Wizards"});
    click(dialog, "PBCANCEL");
    EXPECT_EQ(dialog.dialogResult(), -1);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace

#include "dialogs_test.moc"
