// Building editing commands from the parameter dialogs, for every action number.
#include "batchtesting.h"

#include "batch/commandbuilder.h"
#include "engine/actions.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/shellservices.h"
#include "operations/filterswin.h"
#include "operations/overlayimagewin.h"
#include "operations/replacecolorwin.h"
#include "operations/sharpenwin.h"
#include "operations/storedfilters.h"
#include "platform/gui/colorswatch.h"
#include "platform/gui/listbox.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace batchtest;
using rt::Value;

namespace {

// Presses the dialog's button of that name, as the user would, and answers the dialog's result.
int press(gui::Dialog &dialog, const char *button)
{
    // The click is delivered before mouseClick returns, so the result can be read straight away. A
    // missing button gives 0, the same value the chooser test below sees while its dialog is still
    // unanswered.
    auto *b = dialog.control<QPushButton>(QLatin1String(button));
    if (!b)
        return 0;
    QTest::mouseClick(b, Qt::LeftButton);
    return dialog.dialogResult();
}

// Dialogs differ in the name of their accepting button; PBAPPLY is tried first and PBOK is the
// fallback.
int confirm(gui::Dialog &dialog)
{
    return dialog.control<QPushButton>("PBAPPLY") ? press(dialog, "PBAPPLY") : press(dialog, "PBOK");
}

// Gives each test its own database in a temporary folder and a recording answerer in place of real
// message boxes. Member order matters: server is declared after dir and so is destroyed before the
// folder is removed, and answerer must exist before scoped takes its address.
class CommandBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server = std::make_unique<LUMETRASYSSERVER>(dir.path());
        ASSERT_TRUE(server->ISVALID());
        setSystemDatabase(server.get());
    }
    void TearDown() override
    {
        // The runners set by the tests capture the fixture or locals of a test body, so none may
        // stay installed after the test. The database pointer is cleared here too, while server is
        // still alive; it is destroyed only with the fixture.
        setCommandDialogRunner({});
        setSystemDatabase(nullptr);
    }

    QTemporaryDir dir;
    std::unique_ptr<LUMETRASYSSERVER> server;
    QWidget owner;
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scoped{&answerer};
    QStringList shown; // class names of the dialogs the builder opened
};

// Walks the whole action table with one runner that accepts whatever dialog opens, then compares
// each command with the table's own layout and the dialog seen with the map below.
TEST_F(CommandBuilder, EveryActionWithADialogGivesItsLayout)
{
    server->APPENDNEWFILTER("Soft", newMatrixFilterValues());
    server->APPENDNEWCFILTER("Edge", newConvolutionFilterValues());
    const QString overlayPath = dir.path() + "/logo.png";
    ASSERT_TRUE(writeImage(overlayPath, 8, 8));
    setCommandDialogRunner([this, overlayPath](gui::Dialog &d) {
        shown << d.className();
        // The two filter actions need a chosen row and the overlay action a file that exists,
        // which is why both filters and the picture are made beforehand.
        if (auto *filters = qobject_cast<FILTERSWIN *>(&d))
            filters->list()->selectRow(0);
        if (auto *overlay = qobject_cast<OVERLAYIMAGEWIN *>(&d))
            overlay->fileEdit()->setText(overlayPath);
        return confirm(d);
    });
    const std::map<int, QString> dialogs = {
        {1, "OVERLAYTEXTWIN"}, {2, "OVERLAYIMAGEWIN"}, {3, "ROTATEWIN"}, {6, "RESIZEWIN"},
        {7, "DEFINEBORDERWIN"}, {8, "BUTTONIZEWIN"}, {9, "BUTTONIZEWIN_1"}, {10, "SHARPENWIN"},
        {11, "SHARPENWIN"}, {14, "FILTERSWIN"}, {15, "FILTERSWIN"}, {16, "BRIGHTNESSCONTRASTWIN"},
        {23, "REPLACECOLORWIN"}, {24, "EQUALIZEHISTOGRAMWIN"}, {25, "COLORDEPTHWIN"}};
    for (const ActionDefinition &def : actionDefinitions()) {
        shown.clear();
        const Value command = GETCOMMANDDETAILS(&owner, def.number);
        SCOPED_TRACE(def.number);
        ASSERT_TRUE(command.isArray());
        EXPECT_EQ(command.size(), def.elementCount());
        EXPECT_EQ(command.at(0).toInt(), def.number);
        EXPECT_TRUE(commandFitsLayout(command)) << command.debugText().toStdString();
        const auto found = dialogs.find(def.number);
        // An action missing from the map must open no dialog at all; one in the map must open
        // exactly that one, as shown is emptied for each action.
        EXPECT_EQ(shown, found == dialogs.end() ? QStringList() : QStringList({found->second}));
        // Commands for stored filters carry the chosen filter's name in their description, such as
        // "Apply Filter - Soft", so the plain table name is not expected there.
        if (def.number != 14 && def.number != 15) {
            EXPECT_EQ(command.at(1).toString(), QString::fromLatin1(def.name));
        }
    }
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(CommandBuilder, EveryPropertyOfTheActionTableIsOneItsDialogHas)
{
    // The table's names are the only link between a dialog and the values of its command: a
    // misspelt one would read as nothing.
    for (const ActionDefinition &def : actionDefinitions()) {
        SCOPED_TRACE(def.name);
        const std::unique_ptr<gui::Dialog> dialog = parameterDialog(&owner, def.number);
        const bool storedFilter = def.number == Action::ApplyFilter || def.number == Action::ApplyConvolutionFilter;
        // A dialog must be there exactly when the action has values and is not a stored filter.
        // Those two have values but get no dialog from parameterDialog.
        EXPECT_EQ(dialog == nullptr, def.values.empty() || storedFilter);
        if (!dialog)
            continue;
        for (const ActionValue &value : def.values)
            EXPECT_TRUE(dialogAnswersProperty(*dialog, value.property)) << value.property;
        // Counter-check: if every name were answered with true, the loop above would prove
        // nothing.
        EXPECT_FALSE(dialogAnswersProperty(*dialog, "NOSUCHVALUE"));
    }
}

TEST_F(CommandBuilder, ActionsWithoutADialog)
{
    // This runner is only a tripwire: shown must still be empty at the end, so neither the plain
    // actions nor the unknown numbers may reach it.
    setCommandDialogRunner([this](gui::Dialog &d) { shown << d.className(); return -1; });
    EXPECT_TRUE(GETCOMMANDDETAILS(&owner, 4).exactlyEquals(Value::array({4, "Flip"})));
    EXPECT_TRUE(GETCOMMANDDETAILS(&owner, 22).exactlyEquals(Value::array({22, "Invert Blue"})));
    // 13 and 17 are gaps inside the number range, the others lie outside it. All give an empty
    // array rather than a null value, so callers can test the size alone.
    for (int none : {13, 17, 0, 26, -1})
        EXPECT_TRUE(GETCOMMANDDETAILS(&owner, none).isArray() && GETCOMMANDDETAILS(&owner, none).size() == 0) << none;
    EXPECT_TRUE(shown.isEmpty());
}

// A cancelled dialog must give an empty array, not a command with its number and name but no
// values.
TEST_F(CommandBuilder, CancelGivesNoCommand)
{
    setCommandDialogRunner([](gui::Dialog &d) { return press(d, "PBCANCEL"); });
    for (int action : {1, 3, 6, 10, 14, 23, 25})
        EXPECT_EQ(GETCOMMANDDETAILS(&owner, action).size(), 0) << action;
}

TEST_F(CommandBuilder, BlurAndSharpenShareTheDialog)
{
    QStringList captions;
    setCommandDialogRunner([&captions](gui::Dialog &d) {
        captions << d.caption();
        // The cast is unchecked and holds because actions 10 and 11 both open SHARPENWIN. The
        // typed text "7" is expected back as the number 7.
        static_cast<SHARPENWIN &>(d).levelEdit()->setText("7");
        return press(d, "PBOK");
    });
    EXPECT_TRUE(GETCOMMANDDETAILS(&owner, 10).exactlyEquals(Value::array({10, "Blur", 7})));
    EXPECT_TRUE(GETCOMMANDDETAILS(&owner, 11).exactlyEquals(Value::array({11, "Sharpen", 7})));
    ASSERT_EQ(captions.size(), 2);
    EXPECT_EQ(captions[0], "Blur Image");
    EXPECT_NE(captions[1], "Blur Image");
}

TEST_F(CommandBuilder, ReplaceColourPacksTheNewColour)
{
    // The answers are used in order, so the old colour has to be asked for before the new one in
    // the runner below.
    answerer.colorAnswers = {QColor(10, 20, 30), QColor(255, 128, 0)};
    setCommandDialogRunner([](gui::Dialog &d) {
        auto &w = static_cast<REPLACECOLORWIN &>(d);
        w.PBCHANGEOLDCOLOR();
        w.PBCHANGENEWCOLOR();
        w.toleranceEdit()->setText("5");
        return press(d, "PBOK");
    });
    const Value command = GETCOMMANDDETAILS(&owner, 23);
    ASSERT_EQ(command.size(), 7);
    EXPECT_EQ(command.at(1).toString(), "Replace Color");
    EXPECT_EQ(command.at(2).toInt(), 10);
    EXPECT_EQ(command.at(3).toInt(), 20);
    EXPECT_EQ(command.at(4).toInt(), 30);
    // The old colour takes three elements, but the new one is packed into a single number with red
    // in the lowest byte: 255 + 128 * 256 + 0 * 65536 = 33023.
    EXPECT_EQ(command.at(5).toInt(), 33023);
    EXPECT_EQ(command.at(6).toInt(), 5);
}

TEST_F(CommandBuilder, StoredFilterGivesItsDescriptionAndValues)
{
    const Value values = newMatrixFilterValues();
    server->APPENDNEWFILTER("Soft", values);
    setCommandDialogRunner([](gui::Dialog &d) {
        static_cast<FILTERSWIN &>(d).list()->selectRow(0);
        return press(d, "PBAPPLY");
    });
    const Value command = GETCOMMANDDETAILS(&owner, 14);
    // The filter's values stay together as one nested array in the third element, so the size is 3
    // however many values the filter has.
    ASSERT_EQ(command.size(), 3);
    EXPECT_EQ(command.at(0).toInt(), 14);
    EXPECT_EQ(command.at(1).toString(), "Apply Filter - Soft");
    EXPECT_TRUE(command.at(2).exactlyEquals(values));
}

TEST_F(CommandBuilder, StoredFilterWithoutValuesIsAnError)
{
    // The entry can be selected and applied like any other; only its value list is empty. That
    // must end in one message and no command.
    server->APPENDNEWCFILTER("Empty", Value::array());
    setCommandDialogRunner([](gui::Dialog &d) {
        static_cast<FILTERSWIN &>(d).list()->selectRow(0);
        return press(d, "PBAPPLY");
    });
    EXPECT_EQ(GETCOMMANDDETAILS(&owner, 15).size(), 0);
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, "An error occured - cannot retrieve filter information");
}

TEST(AddNewActionWin, ListsTheActionsByNameAndNeedsAChoice)
{
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scoped(&answerer);
    QWidget owner;
    ADDNEWACTIONWIN chooser(&owner);
    EXPECT_EQ(chooser.caption(), "Available Actions ...");
    gui::ListBox *list = chooser.actionList();
    // 23 agrees with the numbers 1 to 25 less 13 and 17, which the builder answers with an empty
    // array.
    ASSERT_EQ(list->count(), 23);
    EXPECT_EQ(list->item(0)->text(), "Add Border");
    EXPECT_EQ(list->item(22)->text(), "Sharpen");
    // Shown modeless so that the test keeps control and can press OK twice on the same open
    // dialog.
    chooser.showModeless();
    QTest::mouseClick(chooser.control<QPushButton>("PBOK"), Qt::LeftButton);
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, "Select an action to add");
    // The refused OK leaves the result at 0, so the chooser is still waiting and the second
    // attempt can succeed.
    EXPECT_EQ(chooser.dialogResult(), 0);
    // Selects by action number, not by row: the rows are in order of name, so row and number do
    // not match.
    list->selectValue(6);
    QTest::mouseClick(chooser.control<QPushButton>("PBOK"), Qt::LeftButton);
    EXPECT_EQ(chooser.dialogResult(), 1);
    EXPECT_EQ(chooser.ACTION(), 6);
}

} // namespace
