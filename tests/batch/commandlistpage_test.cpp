// The "Editing Commands" page: adding through the chooser, removing, moving and describing.
#include "batchtesting.h"

#include "batch/commandbuilder.h"
#include "batch/commandlistpage.h"
#include "engine/actions.h"
#include "engine/commandinfo.h"
#include "operations/resizewin.h"
#include "platform/gui/listbox.h"
#include "platform/gui/richedit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

using namespace batchtest;
using rt::Value;

namespace {

// A command of number and name only, such as {4, "Flip"}; enough for actions that take no values.
Value cmd(int action)
{
    return Value::array({action, GETACTIONDESC(action)});
}

// Drives the page through its real buttons and reads the outcome from the list and from COMMANDS.
// The page is declared after owner, so it is destroyed first; the other way round, owner would be
// gone while the page built on it still existed.
class CommandListPage : public ::testing::Test {
protected:
    void SetUp() override { page.showModeless(); }
    void TearDown() override { setCommandDialogRunner({}); }

    QStringList lines() const
    {
        // Reads the visible texts rather than COMMANDS, so a test can notice when the list and the
        // stored commands drift apart.
        QStringList l;
        for (int r = 0; r < page.actionList()->count(); ++r)
            l << page.actionList()->item(r)->text();
        return l;
    }
    void click(const char *button) { QTest::mouseClick(page.control<QPushButton>(button), Qt::LeftButton); }
    // Lines count from 1 here, while selectedRow() counts from 0: selectLine(2) selects row 1.
    void selectLine(int line)
    {
        page.actionList()->setCurrentRow(line - 1); // a user's click: the selection event follows
    }
    // Adds the action through the chooser, as the user picks it.
    void add(int action)
    {
        // The watcher must be in place before the click, because the click does not return until
        // the modal chooser has been closed.
        whenModal<ADDNEWACTIONWIN>([action](ADDNEWACTIONWIN *chooser) {
            chooser->actionList()->selectValue(action);
            QTest::mouseClick(chooser->control<QPushButton>("PBOK"), Qt::LeftButton);
        });
        click("PBADD");
    }

    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scoped{&answerer};
    QWidget owner;
    BEACTIONSWIN page{&owner};
};

TEST_F(CommandListPage, AddsInOrderWithoutSorting)
{
    setCommandDialogRunner([](gui::Dialog &d) {
        if (auto *resize = qobject_cast<RESIZEWIN *>(&d)) {
            resize->widthEdit()->setText("64");
            resize->heightEdit()->setText("48");
        }
        // The runner has to press OK itself and hand back the result, since it stands in for
        // showing the dialog to a user.
        QTest::mouseClick(d.control<QPushButton>("PBOK"), Qt::LeftButton);
        return d.dialogResult();
    });
    add(Action::Flip);
    add(Action::Resize);
    add(Action::Blur);
    // Blur's dialog was answered by the runner too: its level is 0, which is still a command.
    EXPECT_EQ(lines(), QStringList({"Flip", "Resize", "Blur"}));
    ASSERT_EQ(page.COMMANDS().size(), 3);
    EXPECT_EQ(page.COMMANDS().at(1).at(0).toInt(), 6);
    // Adding leaves no line selected, not even the new one.
    EXPECT_EQ(page.actionList()->selectedRow(), -1);
}

// Covers both places to back out: the chooser itself, then the parameter dialog that follows an
// accepted choice. Neither may leave a line or a command behind.
TEST_F(CommandListPage, CancelledChooserAddsNothing)
{
    whenModal<ADDNEWACTIONWIN>([](ADDNEWACTIONWIN *chooser) {
        QTest::mouseClick(chooser->control<QPushButton>("PBCANCEL"), Qt::LeftButton);
    });
    click("PBADD");
    EXPECT_EQ(page.COMMANDS().size(), 0);
    setCommandDialogRunner([](gui::Dialog &d) { d.closeWith(-1); return -1; });
    add(Action::Resize);
    EXPECT_EQ(page.COMMANDS().size(), 0);
    EXPECT_TRUE(lines().isEmpty());
}

TEST_F(CommandListPage, RemoveSelectsTheLineThatMovesUp)
{
    page.setCOMMANDS(Value::array({cmd(4), cmd(5), cmd(19)}));
    EXPECT_EQ(lines(), QStringList({"Flip", "Mirror", "Invert Colors"}));
    selectLine(2);
    // Answering No keeps all three commands, yet the question must have been asked once. Each
    // later removal asks again, so an answer is supplied before every click.
    answerer.messageAnswers = {gui::IdNo};
    click("PBREMOVE");
    EXPECT_EQ(page.COMMANDS().size(), 3);
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, "Selected action will be removed");
    EXPECT_EQ(answerer.messages[0].caption, "Warning!");

    answerer.messageAnswers = {gui::IdYes};
    click("PBREMOVE");
    EXPECT_EQ(lines(), QStringList({"Flip", "Invert Colors"}));
    // The selection stays on the same row: with row 1 gone, "Invert Colors" slides from row 2 into
    // its place and its description is shown.
    EXPECT_EQ(page.actionList()->selectedRow(), 1);
    EXPECT_TRUE(page.details()->toPlainText().startsWith("Action: Invert Colors"));

    answerer.messageAnswers = {gui::IdYes};
    click("PBREMOVE");
    EXPECT_EQ(lines(), QStringList({"Flip"}));
    // Removing the last line leaves nothing to slide up, so the selection steps back from row 1 to
    // row 0.
    EXPECT_EQ(page.actionList()->selectedRow(), 0);
    answerer.messageAnswers = {gui::IdYes};
    click("PBREMOVE");
    EXPECT_TRUE(lines().isEmpty());
    // With the list empty there is no selection, and the description has to be cleared as well.
    EXPECT_EQ(page.actionList()->selectedRow(), -1);
    EXPECT_TRUE(page.details()->toPlainText().isEmpty());
}

TEST_F(CommandListPage, MovesAndTheirEnds)
{
    page.setCOMMANDS(Value::array({cmd(4), cmd(5), cmd(19)}));
    selectLine(3);
    click("PBMOVEUP");
    EXPECT_EQ(lines(), QStringList({"Flip", "Invert Colors", "Mirror"}));
    // The selection travels with the moved line, from row 2 to row 1, so the next click moves the
    // same command again without a new selection.
    EXPECT_EQ(page.actionList()->selectedRow(), 1);
    click("PBMOVEUP");
    EXPECT_EQ(lines(), QStringList({"Invert Colors", "Flip", "Mirror"}));
    click("PBMOVEUP"); // the first line: nothing, no message
    EXPECT_EQ(lines(), QStringList({"Invert Colors", "Flip", "Mirror"}));
    selectLine(2);
    click("PBMOVEDOWN");
    EXPECT_EQ(lines(), QStringList({"Invert Colors", "Mirror", "Flip"}));
    EXPECT_EQ(page.actionList()->selectedRow(), 2);
    click("PBMOVEDOWN"); // the last line
    EXPECT_EQ(lines(), QStringList({"Invert Colors", "Mirror", "Flip"}));
    // The stored commands must be reordered along with the visible lines: Flip, number 4, is now
    // last in both.
    EXPECT_EQ(page.COMMANDS().at(2).at(0).toInt(), 4);
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(CommandListPage, ButtonsWithoutASelectionSayWhatIsMissing)
{
    page.setCOMMANDS(Value::array({cmd(4), cmd(5)}));
    const std::pair<const char *, const char *> cases[] = {{"PBREMOVE", "Select an action to remove"},
                                                           {"PBMOVEUP", "Select an action to move up"},
                                                           {"PBMOVEDOWN", "Select an action to move down"}};
    for (const auto &[button, text] : cases) {
        // Clearing for each button keeps the count below at one; messages would otherwise pile up
        // over the three rounds.
        answerer.clear();
        click(button);
        ASSERT_EQ(answerer.messages.size(), 1u) << button;
        EXPECT_EQ(answerer.messages[0].text, text);
        EXPECT_EQ(answerer.messages[0].caption, "Info");
        EXPECT_EQ(lines(), QStringList({"Flip", "Mirror"}));
    }
}

TEST_F(CommandListPage, SelectionShowsTheDescription)
{
    const Value resize = Value::array({6, "Resize", 1, 640, 480});
    page.setCOMMANDS(Value::array({cmd(4), resize}));
    selectLine(2);
    QString expected = GETCOMMANDINFO(resize);
    // Carriage returns are dropped on both sides, so only the text is compared and not the style
    // of its line breaks. The copy in expected is not const because remove changes it in place.
    EXPECT_EQ(page.details()->toPlainText().remove('\r'), expected.remove('\r'));
    // A fixed text is checked too, as comparing with GETCOMMANDINFO alone would also pass if both
    // sides were empty.
    EXPECT_TRUE(page.details()->toPlainText().contains("Width: 640"));
    EXPECT_TRUE(page.details()->font().bold());
}

TEST_F(CommandListPage, WritingCommandsLeavesOutEmptyOnes)
{
    // An empty array and a bare number are not commands, so of four entries two remain, in their
    // order.
    page.setCOMMANDS(Value::array({cmd(4), Value::array(), Value(5), cmd(22)}));
    EXPECT_EQ(lines(), QStringList({"Flip", "Invert Blue"}));
    // A value that is no list at all counts as an empty one and replaces the earlier commands
    // instead of leaving them standing.
    page.setCOMMANDS(Value("no list"));
    EXPECT_TRUE(lines().isEmpty());
}

TEST(DetWin, ShowsTheMessageAndCloses)
{
    QWidget owner;
    DETWIN details(&owner);
    details.setCaption("Flip");
    details.setMESSAGE("Action: Flip\r\n\r\n");
    details.showModeless();
    EXPECT_TRUE(details.messageText().startsWith("Action: Flip"));
    QTest::mouseClick(details.control<QPushButton>("PBCLOSE"), Qt::LeftButton);
    // Closing gives 1, the same result the chooser gives for an accepted choice.
    EXPECT_EQ(details.dialogResult(), 1);
}

} // namespace
