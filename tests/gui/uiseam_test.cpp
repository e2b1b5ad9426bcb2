/*
 * Tests the seam through which the program asks the user something: message boxes and file,
 * colour, font and print dialogs. Requests go to the installed answerer, here one that records
 * them and replies from queues filled beforehand, so no dialog blocks a test. Other tests build
 * the real message box and font dialog and drive them with synthetic clicks and keys; the font
 * dialog's colour button comes back through the same seam. The installed answerer outlives a call,
 * so a test that installs one must also take it out again.
 */
#include "platform/gui/childwindow.h"
#include "platform/gui/fontcolordialog.h"
#include "platform/gui/messageboxwindow.h"
#include "platform/gui/shellwindow.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDialog>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using gui::MsgButtons;

TEST(MessageButtons, IdsDefaultsAndEscape)
{
    // The ids stand in button order, because the first one is also the default answer. The Escape
    // answer is not simply the last id: it is Abort for AbortRetryIgnore, and a lone Ok answers
    // itself.
    struct Case { MsgButtons buttons; std::vector<int> ids; int escape; } cases[] = {
        {MsgButtons::Ok, {gui::IdOk}, gui::IdOk},
        {MsgButtons::OkCancel, {gui::IdOk, gui::IdCancel}, gui::IdCancel},
        {MsgButtons::YesNo, {gui::IdYes, gui::IdNo}, gui::IdNo},
        {MsgButtons::YesNoCancel, {gui::IdYes, gui::IdNo, gui::IdCancel}, gui::IdCancel},
        {MsgButtons::RetryCancel, {gui::IdRetry, gui::IdCancel}, gui::IdCancel},
        {MsgButtons::AbortRetryIgnore, {gui::IdAbort, gui::IdRetry, gui::IdIgnore}, gui::IdAbort},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(gui::buttonIds(c.buttons), c.ids);
        EXPECT_EQ(gui::escapeAnswer(c.buttons), c.escape);
        gui::MessageRequest r;
        r.buttons = c.buttons;
        // No default has been chosen yet, so the first button is the answer.
        EXPECT_EQ(gui::defaultAnswer(r), c.ids.front());
        r.defaultButton = c.ids.back();
        EXPECT_EQ(gui::defaultAnswer(r), c.ids.back());
        r.defaultButton = 99; // not one of the set
        EXPECT_EQ(gui::defaultAnswer(r), c.ids.front());
    }
}

TEST(RecordingAnswerer, RecordsEveryRequestAndAnswersFromItsQueues)
{
    gui::RecordingAnswerer answerer;
    // Declared after the answerer, so it is destroyed first and the seam never points at a dead
    // object.
    gui::ScopedAnswerer scope(&answerer);
    QWidget owner;

    answerer.messageAnswers = {gui::IdNo};
    gui::MessageRequest question{&owner, "Warning!", "Remove?", gui::MsgIcon::Warning, MsgButtons::YesNo, 0};
    EXPECT_EQ(gui::messageBox(question), gui::IdNo);
    EXPECT_EQ(gui::messageBox(question), gui::IdYes); // queue empty: Enter on the first button
    // Both calls are recorded, the one without a queued answer too. This is an ASSERT because the
    // lines below index into the list.
    ASSERT_EQ(answerer.messages.size(), 2u);
    EXPECT_EQ(answerer.messages[0].owner, &owner);
    EXPECT_EQ(answerer.messages[0].caption, QString("Warning!"));
    EXPECT_EQ(answerer.messages[0].text, QString("Remove?"));
    EXPECT_EQ(answerer.messages[0].icon, gui::MsgIcon::Warning);
    EXPECT_EQ(answerer.messages[0].buttons, MsgButtons::YesNo);

    gui::FileDialogRequest open;
    open.caption = "Open";
    open.filters = {"JPEG (*.jpg)", "GIF (*.gif)"};
    answerer.fileAnswers = {{"/tmp/a.gif"}};
    answerer.filterAnswers = {1};
    // Starts at -1, a value neither call returns, so the 1 and the 0 expected below show that each
    // call wrote it. The 1 is the zero-based index of the GIF filter.
    int filter = -1;
    EXPECT_EQ(gui::fileDialog(open, &filter), QStringList({"/tmp/a.gif"}));
    EXPECT_EQ(filter, 1);
    EXPECT_TRUE(gui::fileDialog(open, &filter).isEmpty()); // nothing queued: cancelled
    // A cancelled call still writes the filter index, replacing the 1 left by the call before.
    EXPECT_EQ(filter, 0);
    EXPECT_EQ(answerer.files.size(), 2u);
    EXPECT_EQ(answerer.files[0].caption, QString("Open"));

    answerer.colorAnswers = {QColor(Qt::red)};
    EXPECT_EQ(gui::colorDialog(&owner, Qt::blue), QColor(Qt::red));
    // An empty queue means cancelled, which is an empty optional and not the initial colour.
    EXPECT_FALSE(gui::colorDialog(&owner, Qt::blue));
    ASSERT_EQ(answerer.colors.size(), 2u);
    // The record keeps the colour the dialog was opened with, not the red it answered.
    EXPECT_EQ(answerer.colors[0].initial, QColor(Qt::blue));

    gui::FontChoice arial{QFont("Arial", 12), Qt::green};
    answerer.fontAnswers = {arial};
    const auto font = gui::fontDialog(&owner, gui::FontChoice{});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->font.family(), QString("Arial"));
    EXPECT_EQ(font->color, QColor(Qt::green));
    // Although arial is passed as the initial choice, cancelling does not hand it back.
    EXPECT_FALSE(gui::fontDialog(&owner, arial));

    QPrinter printer;
    answerer.printAnswers = {true};
    EXPECT_TRUE(gui::printDialog(&owner, &printer));
    EXPECT_FALSE(gui::printDialog(&owner, &printer));
    // The refused request is recorded as well, with the same printer pointer.
    EXPECT_EQ(answerer.prints, std::vector<QPrinter *>({&printer, &printer}));

    answerer.clear();
    EXPECT_TRUE(answerer.messages.empty());
    EXPECT_TRUE(answerer.files.empty());
}

TEST(ScopedAnswerer, RestoresThePreviousAnswerer)
{
    gui::RecordingAnswerer outer, inner;
    // Installed by hand so that the scope below has a non-null answerer to go back to; restoring
    // plain null would not prove that the previous one was remembered.
    gui::installAnswerer(&outer);
    {
        gui::ScopedAnswerer scope(&inner);
        EXPECT_EQ(gui::installedAnswerer(), &inner);
    }
    EXPECT_EQ(gui::installedAnswerer(), &outer);
    // outer is a local, so it must not stay installed once the test returns.
    gui::installAnswerer(nullptr);
    EXPECT_EQ(gui::installedAnswerer(), nullptr);
}

TEST(RealDialogsDeathTest, RefuseToBlockOffscreen)
{
    // The threadsafe style runs the dying statement in a newly executed copy of the test program
    // instead of a bare fork, which matters when the process already has threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    gui::MessageRequest r{nullptr, "Lost", "No answerer", gui::MsgIcon::None, MsgButtons::Ok, 0};
    // This relies on no answerer being installed at this point. The call must then end the process
    // with the message, since a real dialog would wait for a user who is not there.
    EXPECT_DEATH(gui::messageBox(r), "no answerer installed");
    EXPECT_DEATH(gui::fileDialog(gui::FileDialogRequest{}), "no answerer installed");
}

TEST(MessageBoxWindow, ShowsTheRequestAndAnswersTheButtonPressed)
{
    // Error is the icon Qt calls Critical. Ignore and No are neither the default of their set nor,
    // for Ignore, its Escape answer, so a box that always reported one of those would fail.
    struct Case { MsgButtons buttons; gui::MsgIcon icon; QMessageBox::Icon shownIcon; int press; } cases[] = {
        {MsgButtons::YesNo, gui::MsgIcon::Warning, QMessageBox::Warning, gui::IdNo},
        {MsgButtons::Ok, gui::MsgIcon::Information, QMessageBox::Information, gui::IdOk},
        {MsgButtons::RetryCancel, gui::MsgIcon::Error, QMessageBox::Critical, gui::IdRetry},
        {MsgButtons::AbortRetryIgnore, gui::MsgIcon::Question, QMessageBox::Question, gui::IdIgnore},
    };
    for (const auto &c : cases) {
        gui::MessageRequest r{nullptr, "Caption", "The text", c.icon, c.buttons, 0};
        gui::MessageBoxWindow box(r);
        EXPECT_EQ(box.windowTitle(), QString("Caption"));
        EXPECT_EQ(box.text(), QString("The text"));
        EXPECT_EQ(box.icon(), c.shownIcon);
        EXPECT_EQ(box.buttons().size(), qsizetype(gui::buttonIds(c.buttons).size()));
        EXPECT_EQ(box.defaultButton(), box.buttonFor(gui::buttonIds(c.buttons).front()));
        EXPECT_EQ(box.escapeButton(), box.buttonFor(gui::escapeAnswer(c.buttons)));
        // show() returns at once; exec() would run its own event loop and never reach the click
        // below.
        box.show();
        QTest::mouseClick(box.buttonFor(c.press), Qt::LeftButton);
        EXPECT_EQ(box.answer(), c.press);
    }
}

TEST(MessageBoxWindow, EscapeOnYesNoAnswersNo)
{
    gui::MessageRequest r{nullptr, "Warning!", "Overwrite?", gui::MsgIcon::Warning, MsgButtons::YesNo, 0};
    gui::MessageBoxWindow box(r);
    box.show();
    // This set has no Cancel button, so Escape has to fall on No, as escapeAnswer() says for
    // YesNo.
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_EQ(box.answer(), gui::IdNo);
    box.grab().save("/tmp/lumetra-messagebox.png");
}

// A box opens centred over the window it belongs to: a tool window inside the shell is not the
// shell, and a box near the edge of the screen stays on it.
TEST(MessageBoxWindow, OpensCentredOverItsOwner)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    gui::ShellWindow shell;
    // The shell starts near the screen's corner and has a fixed size, so its centre is known apart
    // from the screen's.
    shell.setGeometry(screen.left() + 20, screen.top() + 20, 900, 700);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    auto *tool = new gui::ChildWindow(&shell);
    tool->showWindow();
    // The tool window takes only the left part of the 900 pixel wide shell: its centre is about
    // 190 pixels from the left, the shell's 450. A box centred over the shell would fail the first
    // case.
    tool->subWindow()->setGeometry(0, 0, 380, 500);
    QCoreApplication::processEvents();
    QWidget edge;
    // The window's centre lies about 36 pixels from the right edge of the screen, so any box wider
    // than some 72 pixels would run off it if it were simply centred.
    edge.setGeometry(screen.right() - 60, screen.bottom() - 60, 50, 40);
    edge.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edge));

    struct Case {
        const char *label;
        QWidget *owner;
        QRect over; // in global coordinates
    };
    // The rectangles are computed here, after the events above have settled the layout; moving a
    // window later would leave them stale.
    const Case cases[] = {
        {"a tool window of the shell", tool, QRect(tool->mapToGlobal(QPoint(0, 0)), tool->size())},
        {"the shell itself", &shell, shell.frameGeometry()},
        {"no owner: the screen", nullptr, screen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        gui::MessageRequest r{c.owner, "Warning", "You select more than one images.", gui::MsgIcon::Information,
                              MsgButtons::Ok, 0};
        gui::MessageBoxWindow box(r);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        // Integer centres of odd and even sizes can differ by one pixel in x and one in y, hence a
        // distance of 2.
        EXPECT_LE((box.frameGeometry().center() - c.over.center()).manhattanLength(), 2)
            << "box centre " << box.frameGeometry().center().x() << "," << box.frameGeometry().center().y();
    }
    gui::MessageRequest r{&edge, "Warning", "Near the corner of the screen", gui::MsgIcon::Information,
                          MsgButtons::Ok, 0};
    gui::MessageBoxWindow box(r);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The frame is tested and not just the contents, so the title bar has to stay on the screen
    // too.
    EXPECT_TRUE(screen.contains(box.frameGeometry()));
}

TEST(FontColorDialog, KeepsWeightAndSlant)
{
    // All four combinations, so that one style leaking into the other shows up.
    struct Case { bool bold; bool italic; } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case &c : cases) {
        QFont font("DejaVu Sans", 11);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        gui::FontColorDialog dialog(nullptr, font, Qt::black);
        EXPECT_EQ(dialog.selectedFont().bold(), c.bold) << c.bold << c.italic;
        EXPECT_EQ(dialog.selectedFont().italic(), c.italic) << c.bold << c.italic;
        EXPECT_EQ(dialog.selectedFont().pointSize(), 11);
    }
}

TEST(FontColorDialog, ChoosesFontAndColour)
{
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scope(&answerer);
    gui::FontColorDialog dialog(nullptr, QFont("DejaVu Sans", 14), Qt::blue);
    EXPECT_EQ(dialog.windowTitle(), QString("Font"));
    // The chooser and the swatch are found by object name; renaming them in the dialog breaks this
    // test.
    ASSERT_NE(dialog.findChild<QFontDialog *>("fontChooser"), nullptr);
    auto *swatch = dialog.findChild<QLabel *>("colorSwatch");
    ASSERT_NE(swatch, nullptr);
    EXPECT_EQ(dialog.selectedColor(), QColor(Qt::blue));
    EXPECT_EQ(dialog.selectedFont().pointSize(), 14);
    EXPECT_EQ(dialog.selectedFont().family(), QString("DejaVu Sans"));
    EXPECT_FALSE(dialog.selectedFont().italic());
    EXPECT_FALSE(dialog.selectedFont().bold());

    dialog.show();
    // The first click gets an explicit cancel and the second a colour, in queue order.
    answerer.colorAnswers = {std::nullopt, QColor(200, 10, 20)};
    QTest::mouseClick(dialog.changeColorButton(), Qt::LeftButton); // cancelled: unchanged
    EXPECT_EQ(dialog.selectedColor(), QColor(Qt::blue));
    QTest::mouseClick(dialog.changeColorButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.selectedColor(), QColor(200, 10, 20));
    // The swatch shows the colour through the Window role of its palette.
    EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(200, 10, 20));
    ASSERT_EQ(answerer.colors.size(), 2u);
    // The second request still opens with blue, because the cancelled first one left the selection
    // alone.
    EXPECT_EQ(answerer.colors[1].initial, QColor(Qt::blue));
    dialog.grab().save("/tmp/lumetra-fontcolor.png");
}

} // namespace
