// The filter list and the stored filters: listing by kind, adding, editing, deleting and
// applying, against a system database in a temporary folder.
#include "ops2testing.h"

#include "engine/actions.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/shellservices.h"
#include "operations/addfilterwin.h"
#include "operations/addfilterwin_1.h"
#include "operations/filterswin.h"
#include "operations/storedfilters.h"
#include "platform/gui/listbox.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ops2;

namespace {

// Selects by a real click in the list's viewport, whose coordinates visualItemRect() uses, so the
// dialog should be shown first. It takes the first entry with this text; entries with equal
// descriptions have to be picked by row instead.
void selectEntry(FILTERSWIN &d, const QString &text)
{
    gui::ListBox *list = d.list();
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == text) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            return;
        }
    }
    // Records a failure without stopping the test, so the steps after it still run with nothing
    // newly selected.
    ADD_FAILURE() << "no entry " << qPrintable(text);
}

QStringList shown(const FILTERSWIN &d)
{
    QStringList texts;
    for (int row = 0; row < d.list()->count(); ++row)
        texts << d.list()->item(row)->text();
    return texts;
}

// Place 4 is the centre of the 3 x 3 matrix and appears in edit COEF5. A different centre per
// filter tells the stored records apart.
rt::Value matrixValues(double centre)
{
    rt::Value v = newMatrixFilterValues();
    v.at(0).set(4, centre);
    return v;
}

// Every test gets its own temporary database, so the counts below start from zero. The answerer
// catches the message boxes the list window raises.
class FilterList : public ::testing::Test {
protected:
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope{&answers};
    TempDatabase db;
};

TEST_F(FilterList, KindAndCaption)
{
    db.server().APPENDNEWFILTER("Matrix one", matrixValues(1));
    db.server().APPENDNEWCFILTER("Kernel one", newConvolutionFilterValues());
    struct Case { rt::Value kind; const char *caption; const char *entry; };
    // Only a false kind lists the convolution filters. Nil, true and even the text "no" all mean
    // matrix filters.
    const Case cases[] = {{rt::Value(), "Available Filters ...", "Matrix one"},
                          {rt::Value(true), "Available Filters ...", "Matrix one"},
                          {rt::Value("no"), "Available Filters ...", "Matrix one"},
                          {rt::Value(false), "Available Convolution Filters ...", "Kernel one"}};
    for (const Case &c : cases) {
        FILTERSWIN d(nullptr, c.kind, &db.server());
        ASSERT_TRUE(d.loaded());
        EXPECT_EQ(d.caption(), c.caption) << qPrintable(c.kind.debugText());
        EXPECT_EQ(shown(d), QStringList{c.entry}) << qPrintable(c.kind.debugText());
    }
    // With the owner alone: matrix filters of the program's system database.
    setSystemDatabase(&db.server());
    FILTERSWIN d(nullptr);
    // Taken back as soon as the window is built, so that the program-wide pointer does not outlive
    // the fixture's database. The entries are already listed by then, as the checks below show.
    setSystemDatabase(nullptr);
    EXPECT_EQ(d.caption(), "Available Filters ...");
    EXPECT_EQ(shown(d), QStringList{"Matrix one"});
    for (auto [name, text] : {std::pair{"PBAPPLY", "Apply"}, std::pair{"PBCANCEL", "Cancel"}, std::pair{"PBADD", "New"},
                              std::pair{"PBEDIT", "Edit"}, std::pair{"PBDELETE", "Delete"}})
        EXPECT_EQ(d.control<QPushButton>(name)->text(), text);
}

TEST_F(FilterList, NothingSelectedAnswersSelectAFilter)
{
    db.server().APPENDNEWFILTER("Matrix only", matrixValues(1));
    // Convolution: an empty list; matrix: one entry, none selected.
    for (bool matrix : {false, true}) {
        FILTERSWIN d(nullptr, matrix, &db.server());
        d.showModeless();
        EXPECT_EQ(d.list()->count(), matrix ? 1 : 0);
        for (const char *button : {"PBAPPLY", "PBEDIT", "PBDELETE"}) {
            // Cleared for each button, so the count of one belongs to this click alone.
            answers.clear();
            click(&d, button);
            ASSERT_EQ(answers.messages.size(), 1u) << button;
            EXPECT_EQ(answers.messages[0].text, "Select a filter");
            EXPECT_EQ(answers.messages[0].caption, "Error");
            EXPECT_EQ(answers.messages[0].icon, gui::MsgIcon::Error);
            EXPECT_EQ(answers.messages[0].owner, &d);
            EXPECT_EQ(d.dialogResult(), 0) << button;
            EXPECT_TRUE(d.isVisible()) << button;
        }
    }
    // Delete was among the buttons pressed, yet the one stored filter is still there.
    EXPECT_EQ(db.server().GETALLFILTERDESC().size(), 1);
}

TEST_F(FilterList, NewMatrixFilterIsStoredAndListed)
{
    FILTERSWIN d(nullptr, true, &db.server());
    d.showModeless();
    QString caption;
    // The handler is set up before the click on New, because that click stays inside the editor's
    // modal loop until the handler closes it.
    onModal<ADDFILTERWIN>([&caption](ADDFILTERWIN *e) {
        caption = e->caption();
        EXPECT_EQ(e->coefficientEdit(1)->text(), "0.00");
        typeInto(e, "FILTERDESC", "  Emboss ");
        typeInto(e, "COEF5", "4.5");
        // Aimed at the indicator on the left, like a user's click. Turning red off must show up as
        // a false flag in place 1 of the stored values.
        QTest::mouseClick(e->box("RED"), Qt::LeftButton, {}, QPoint(4, e->box("RED")->height() / 2));
        click(e, "PBOK");
    });
    click(&d, "PBADD");
    EXPECT_EQ(caption, "Add new filter");
    EXPECT_EQ(shown(d), QStringList{"Emboss"});
    const rt::Value all = db.server().GETALLFILTERDESC();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(db.server().GETALLCFILTERDESC().size(), 0);
    // Each row of the listing is a pair of description and key. The list window keeps the same key
    // as the entry's value, and that is how a selected entry leads back to its record.
    const QString key = all.at(0).at(1).toString();
    EXPECT_EQ(d.list()->value(0).toString(), key);
    const rt::Value values = db.server().GETINFO(key);
    EXPECT_DOUBLE_EQ(values.at(0).at(4).toDouble(), 4.5);
    EXPECT_FALSE(values.at(1).toBool());
    // The callback returns the stored values whatever part it is asked for, so this checks that a
    // filter made in the editor fits the command layout as it stands.
    const rt::Value command = buildCommand(Action::ApplyFilter, "x", [&values](const char *) { return values; });
    EXPECT_TRUE(commandFitsLayout(command)) << qPrintable(values.debugText());
}

TEST_F(FilterList, NewFilterCancelledStoresNothing)
{
    for (bool matrix : {true, false}) {
        FILTERSWIN d(nullptr, matrix, &db.server());
        d.showModeless();
        // Accepts either editor class, since the loop opens the matrix editor on its first pass
        // and the convolution editor on its second.
        onModalWidget([](QWidget *w) { return qobject_cast<ADDFILTERWIN *>(w) || qobject_cast<ADDFILTERWIN_1 *>(w); },
                      [](QWidget *e) { click(e, "PBCANCEL"); });
        click(&d, "PBADD");
        EXPECT_EQ(d.list()->count(), 0);
    }
    EXPECT_EQ(db.server().GETALLFILTERDESC().size(), 0);
    EXPECT_EQ(db.server().GETALLCFILTERDESC().size(), 0);
}

TEST_F(FilterList, EditShowsTheStoredFilterAndUpdatesItsRecord)
{
    db.server().APPENDNEWFILTER("Blur a bit", matrixValues(2));
    db.server().APPENDNEWFILTER("Other", matrixValues(3));
    // The key is read before the edit and used for every later check, so they pass only if the
    // same record was updated.
    const QString key = db.server().GETALLFILTERDESC().at(0).at(1).toString();
    FILTERSWIN d(nullptr, true, &db.server());
    d.showModeless();
    selectEntry(d, "Blur a bit");
    QString caption;
    onModal<ADDFILTERWIN>([&caption](ADDFILTERWIN *e) {
        caption = e->caption();
        EXPECT_EQ(e->descriptionEdit()->text(), "Blur a bit");
        EXPECT_EQ(e->coefficientEdit(5)->text(), "2.00");
        typeInto(e, "FILTERDESC", "Blur more");
        typeInto(e, "COEF5", "6");
        click(e, "PBOK");
    });
    click(&d, "PBEDIT");
    EXPECT_EQ(caption, "Edit filter");
    EXPECT_EQ(db.server().GETDESC(key), "Blur more");
    EXPECT_DOUBLE_EQ(db.server().GETINFO(key).at(0).at(4).toDouble(), 6.0);
    // Still two records: an edit replaces the old values and does not append a new filter.
    EXPECT_EQ(db.server().GETALLFILTERDESC().size(), 2);
    EXPECT_TRUE(shown(d).contains("Blur more"));
    EXPECT_FALSE(shown(d).contains("Blur a bit"));

    // Cancel in the editor leaves the record as it was.
    selectEntry(d, "Blur more");
    onModal<ADDFILTERWIN>([](ADDFILTERWIN *e) {
        typeInto(e, "COEF5", "9");
        click(e, "PBCANCEL");
    });
    click(&d, "PBEDIT");
    EXPECT_EQ(db.server().GETDESC(key), "Blur more");
    // The 9 typed before Cancel is dropped, and the 6 from the accepted edit stays.
    EXPECT_DOUBLE_EQ(db.server().GETINFO(key).at(0).at(4).toDouble(), 6.0);
}

TEST_F(FilterList, ConvolutionFiltersAddAndEdit)
{
    FILTERSWIN d(nullptr, false, &db.server());
    d.showModeless();
    QStringList captions;
    onModal<ADDFILTERWIN_1>([&captions](ADDFILTERWIN_1 *e) {
        captions << e->caption();
        typeInto(e, "COEF25", "3");
        click(e, "PBOK");
    });
    click(&d, "PBADD");
    EXPECT_EQ(shown(d), QStringList{"Without Description"});
    const QString key = db.server().GETALLCFILTERDESC().at(0).at(1).toString();
    EXPECT_EQ(db.server().GETALLFILTERDESC().size(), 0);
    rt::Value values = db.server().GETINFO(key);
    ASSERT_EQ(values.at(0).size(), 99);
    EXPECT_DOUBLE_EQ(values.at(0).at(24).toDouble(), 3.0);
    // Place 49 is the first one past the kernel and stays nil through storing and reading back.
    EXPECT_TRUE(values.at(0).at(49).isNil());

    selectEntry(d, "Without Description");
    onModal<ADDFILTERWIN_1>([&captions](ADDFILTERWIN_1 *e) {
        captions << e->caption();
        EXPECT_EQ(e->coefficientEdit(25)->text(), "3.00");
        // Only level and description are changed here, so the centre coefficient checked below has
        // to survive the edit untouched.
        typeInto(e, "FLEVEL", "8");
        typeInto(e, "FILTERDESC", "Kernel");
        click(e, "PBOK");
    });
    click(&d, "PBEDIT");
    // The list window sets its own caption for each kind and purpose; the capital letters differ
    // between the two texts and are compared exactly.
    EXPECT_EQ(captions, (QStringList{"Add new convolutional filter", "Edit Convolutional Filter"}));
    values = db.server().GETINFO(key);
    EXPECT_DOUBLE_EQ(values.at(1).toDouble(), 8.0);
    EXPECT_DOUBLE_EQ(values.at(0).at(24).toDouble(), 3.0);
    EXPECT_EQ(shown(d), QStringList{"Kernel"});
    const rt::Value command =
        buildCommand(Action::ApplyConvolutionFilter, "x", [&values](const char *) { return values; });
    EXPECT_TRUE(commandFitsLayout(command));
}

TEST_F(FilterList, DeleteRemovesAtOnceWithoutAsking)
{
    db.server().APPENDNEWFILTER("Keep", matrixValues(1));
    db.server().APPENDNEWFILTER("Drop", matrixValues(2));
    FILTERSWIN d(nullptr, true, &db.server());
    d.showModeless();
    selectEntry(d, "Drop");
    click(&d, "PBDELETE");
    // No question is asked, so a single click on Delete is final for the record.
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(shown(d), QStringList{"Keep"});
    const rt::Value all = db.server().GETALLFILTERDESC();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all.at(0).at(0).toString(), "Keep");
    // Deleting leaves the window open, ready for another choice.
    EXPECT_EQ(d.dialogResult(), 0);
}

TEST_F(FilterList, SameDescriptionsKeepTheirOwnKeys)
{
    db.server().APPENDNEWFILTER("Twin", matrixValues(1));
    db.server().APPENDNEWFILTER("Twin", matrixValues(2));
    FILTERSWIN d(nullptr, true, &db.server());
    ASSERT_EQ(shown(d), (QStringList{"Twin", "Twin"}));
    EXPECT_NE(d.list()->value(0).toString(), d.list()->value(1).toString());
    d.showModeless();
    // Clicked by row, because selectEntry() would stop at the first "Twin" and the test could not
    // tell whether the second one's key is handed back.
    QTest::mouseClick(d.list()->viewport(), Qt::LeftButton, {}, d.list()->visualItemRect(d.list()->item(1)).center());
    const QString key = d.list()->value(1).toString();
    click(&d, "PBAPPLY");
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_EQ(d.FILTERKEY(), key);
}

TEST_F(FilterList, CancelHandsBackNoKey)
{
    db.server().APPENDNEWFILTER("One", matrixValues(1));
    FILTERSWIN d(nullptr, true, &db.server());
    d.showModeless();
    selectEntry(d, "One");
    click(&d, "PBCANCEL");
    EXPECT_EQ(d.dialogResult(), -1);
    // The entry was selected when Cancel was clicked, so a key here would mean the selection
    // leaked out.
    EXPECT_TRUE(d.FILTERKEY().isEmpty());
}

TEST_F(FilterList, ChosenFilterBecomesACommand)
{
    db.server().APPENDNEWFILTER("Sharp", matrixValues(5));
    // Has to come before chooseStoredFilter(), which runs the list window modally and returns only
    // once it is closed.
    onModal<FILTERSWIN>([](FILTERSWIN *d) {
        selectEntry(*d, "Sharp");
        click(d, "PBAPPLY");
    });
    StoredFilter filter;
    ASSERT_TRUE(chooseStoredFilter(nullptr, true, db.server(), filter));
    EXPECT_EQ(filter.description, "Sharp");
    const rt::Value command = storedFilterCommand(true, filter);
    EXPECT_TRUE(commandFitsLayout(command));
    EXPECT_EQ(command.at(0).toInt(), 14);
    // The title is a fixed text for the kind, then " - " and the description. The filter's values
    // follow in place 2, so the centre coefficient is read at 0, 4 within them.
    EXPECT_EQ(command.at(1).toString(), "Apply Filter - Sharp");
    EXPECT_DOUBLE_EQ(command.at(2).at(0).at(4).toDouble(), 5.0);

    db.server().APPENDNEWCFILTER("Kernel", newConvolutionFilterValues());
    onModal<FILTERSWIN>([](FILTERSWIN *d) {
        EXPECT_EQ(d->caption(), "Available Convolution Filters ...");
        selectEntry(*d, "Kernel");
        click(d, "PBAPPLY");
    });
    // The same filter variable is used again, so the second choice must overwrite what the first
    // one left in it.
    ASSERT_TRUE(chooseStoredFilter(nullptr, false, db.server(), filter));
    EXPECT_EQ(storedFilterCommand(false, filter).at(1).toString(), "Apply Convolution Filter - Kernel");
    EXPECT_TRUE(commandFitsLayout(storedFilterCommand(false, filter)));
}

TEST_F(FilterList, FilterGoneBeforeItIsReadIsReported)
{
    db.server().APPENDNEWFILTER("Vanishing", matrixValues(1));
    LUMETRASYSSERVER &server = db.server();
    onModal<FILTERSWIN>([&server](FILTERSWIN *d) {
        selectEntry(*d, "Vanishing");
        // Removes the record after it was selected but before Apply, so the window still lists the
        // entry and hands back a key that no longer leads to anything.
        server.REMOVEFILTER(d->list()->selectedValue().toString());
        click(d, "PBAPPLY");
    });
    StoredFilter filter;
    // The window itself closes normally here; the failure arises when the values are read by key,
    // and it is reported once.
    EXPECT_FALSE(chooseStoredFilter(nullptr, true, server, filter));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "An error occured - cannot retrieve filter information");
    EXPECT_EQ(answers.messages[0].icon, gui::MsgIcon::Error);

    answers.clear();
    onModal<FILTERSWIN>([](FILTERSWIN *d) { click(d, "PBCANCEL"); });
    // Cancel returns false as well, so the return value alone does not tell the two cases apart;
    // only the lost filter brings up a message.
    EXPECT_FALSE(chooseStoredFilter(nullptr, true, server, filter));
    EXPECT_TRUE(answers.messages.empty());
}

} // namespace
