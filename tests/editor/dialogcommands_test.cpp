// The colour and filter commands that ask for their values: each asks its dialog, keeps a
// snapshot under its own name and changes the picture exactly as the engine's routine does.
#include "editortesting.h"

#include "common/testimages.h"
#include "engine/filters.h"
#include "foundation/lumetrasysserver.h"
#include "operations/brightnesscontrastwin.h"
#include "operations/colordepthwin.h"
#include "operations/equalizehistogramwin.h"
#include "operations/filterswin.h"
#include "operations/replacecolorwin.h"
#include "operations/sharpenwin.h"
#include "operations/storedfilters.h"
#include "platform/gui/listbox.h"
#include "platform/imaging/ops/colorcount.h"

#include <QCheckBox>
#include <QLineEdit>

#include <set>

using namespace editortest;

namespace {

// Adds a filter database in the test's own folder and installs it as the system database, so that
// the filter commands find what a test has stored.
class DialogCommands : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        database = std::make_unique<LUMETRASYSSERVER>(dir->path());
        ASSERT_TRUE(database->ISVALID());
        setSystemDatabase(database.get());
    }
    // The installed pointer is withdrawn first, so nothing that runs in the base tear-down can
    // reach the database through it. The object itself is destroyed last.
    void TearDown() override
    {
        setSystemDatabase(nullptr);
        EditorTest::TearDown();
        database.reset();
    }
    std::unique_ptr<LUMETRASYSSERVER> database;
};

// Selects the entry by a click, as the user does, and applies it; before that runs beforeApply.
std::shared_ptr<SeenDialog> applyFilter(const QString &description, std::function<void()> beforeApply = {})
{
    return answerDialog<FILTERSWIN>(
        [description, beforeApply](FILTERSWIN *d) {
            // visualItemRect() is in viewport coordinates, so the click has to go to the viewport
            // and not to the list itself. A description that matches no row clicks nothing.
            gui::ListBox *list = d->list();
            for (int row = 0; row < list->count(); ++row)
                if (list->item(row)->text() == description)
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(list->item(row)).center());
            // Runs with the entry already selected and PBAPPLY not yet pressed, which lets a test
            // change the database between the two.
            if (beforeApply)
                beforeApply();
        },
        "PBAPPLY");
}

// The weights add up to 5 - 4 = 1: as a plain weighted sum they leave flat areas alone and steepen
// edges.
rt::Value sharpeningMatrix()
{
    rt::Value v = newMatrixFilterValues();
    const double m[9] = {0, -1, 0, -1, 5, -1, 0, -1, 0};
    for (int i = 0; i < 9; ++i)
        v.at(0).set(i, m[i]);
    return v;
}

// Element 0 holds the weights, all equal; element 1 is a separate value set beside them.
rt::Value boxKernel()
{
    rt::Value v = newConvolutionFilterValues();
    for (int i = 0; i < convolutionKernelPlaces; ++i)
        v.at(0).set(i, 1.0);
    v.set(1, 49.0);
    return v;
}

// One command with everything needed to check it: answer arms the dialog, run gives the command,
// and expected works out the same change by calling the engine directly.
struct Case {
    const char *name;
    // Called before run, because run does not return until its dialog has been answered. Empty for
    // a command that shows no dialog.
    std::function<std::shared_ptr<SeenDialog>()> answer;
    std::function<void(EDITWIN *)> run;
    QString label;
    QString caption; // empty: no dialog
    std::function<img::RgbImage(const img::RgbImage &)> expected;
};

// Gives routines that overwrite their argument the shape of those that return a new picture, so
// that Case::expected can hold either kind.
img::RgbImage inPlace(const img::RgbImage &image, const std::function<void(img::RgbImage &)> &work)
{
    img::RgbImage out = image;
    work(out);
    return out;
}

} // namespace

// Every case goes through the same round: open the picture, compute the expected result, arm the
// answer, run the command, compare the picture and its snapshot, then undo and close.
TEST_F(DialogCommands, EachCommandChangesThePictureAsItsRoutineDoes)
{
    // Both filters must be stored before the cases run, since applyFilter picks them by
    // description from the dialog's list.
    ASSERT_TRUE(database->APPENDNEWFILTER("Sharpen more", sharpeningMatrix()));
    ASSERT_TRUE(database->APPENDNEWCFILTER("Box blur", boxKernel()));
    // Fields that an answer leaves alone keep the dialog's defaults, and expected has to match
    // those too. Replace colour types only the tolerance 9, yet its engine call also names 0, 0, 0
    // and 0xffffff.
    const Case cases[] = {
        {"brightness and contrast", [] { return answerDialog<BRIGHTNESSCONTRASTWIN>([](BRIGHTNESSCONTRASTWIN *d) {
             // The dialog takes percentages and the engine takes fractions: 20 becomes 0.2 and -10
             // becomes -0.1.
             d->brightEdit()->setText("20"); d->contrastEdit()->setText("-10"); }); },
         [](EDITWIN *e) { e->BRIGHTNESSCONTRAST(); }, "Adjust Brightness/Contrast", "Adjust Image Brightness/Contrast",
         [](const img::RgbImage &i) { return inPlace(i, [](img::RgbImage &o) { CHANGEBRIGHTNESSCONTRAST(o, 0.2, -0.1); }); }},
        {"equalize", [] { return answerDialog<EQUALIZEHISTOGRAMWIN>([](EQUALIZEHISTOGRAMWIN *d) {
             // Only BLUE is unticked, so red and green stay on: true, true, false in the engine
             // call.
             d->lowEdit()->setText("10"); d->highEdit()->setText("200"); d->channelBox("BLUE")->setChecked(false); }); },
         [](EDITWIN *e) { e->HISTEQUALIZE(); }, "Equalize Histogram", "Equalize Histogram",
         [](const img::RgbImage &i) { return inPlace(i, [](img::RgbImage &o) { HISTOGRAMEQUALIZE(o, 10, 200, true, true, false); }); }},
        {"replace colour", [] { return answerDialog<REPLACECOLORWIN>([](REPLACECOLORWIN *d) { d->toleranceEdit()->setText("9"); }); },
         [](EDITWIN *e) { e->REPLACECOLOR(); }, "Replace Color", "Replace Color",
         [](const img::RgbImage &i) { return inPlace(i, [](img::RgbImage &o) { REPLACECOLORBE(o, 0, 0, 0, 0xffffff, 9); }); }},
        {"sharpen", [] { return answerDialog<SHARPENWIN>([](SHARPENWIN *d) { d->levelEdit()->setText("30"); }); },
         [](EDITWIN *e) { e->SHARPENIMAGE(); }, "Sharpen image", "Sharpen Image",
         [](const img::RgbImage &i) { return SHARPENIMAGEBE(i, 30); }},
        {"blur", [] { return answerDialog<SHARPENWIN>([](SHARPENWIN *d) { d->levelEdit()->setText("30"); }); },
         [](EDITWIN *e) { e->BLURIMAGE(); }, "Blur image", "Blur Image",
         [](const img::RgbImage &i) { return ::BLURIMAGE(i, 30); }},
        {"median cut", {}, [](EDITWIN *e) { e->MEDIANCUTIMAGE(); }, "Median Cut", "",
         [](const img::RgbImage &i) { return APPLYMEDIANCUT(i); }},
        {"matrix filter", [] { return applyFilter("Sharpen more"); },
         [](EDITWIN *e) { e->FILTERS(); }, "Filter - Sharpen more", "Available Filters ...",
         [](const img::RgbImage &i) { return APPLYFILTERBE(i, sharpeningMatrix()); }},
        {"convolution filter", [] { return applyFilter("Box blur"); },
         [](EDITWIN *e) { e->USERDEFINEDFILTERS(); }, "Conv. Filter - Box blur", "Available Convolution Filters ...",
         [](const img::RgbImage &i) { return APPLYCONVFILTER(i, boxKernel()); }},
    };
    // Dark noise, so that replacing black with a tolerance has pixels to change.
    img::RgbImage picture = testimages::noise(48, 36, 11);
    // Integer division leaves bytes from 0 to 15 (200 becomes 12), so some lie within 9 of black
    // and others do not.
    for (size_t k = 0; k < picture.byteSize(); ++k)
        picture.data()[k] = uint8_t(picture.data()[k] / 16);
    // Each case opens an editor of its own, so the undo list starts empty and must hold exactly
    // one entry after the command.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EDITWIN *e = open(writeImage("p.png", picture));
        const img::RgbImage before = e->image();
        const img::RgbImage expected = c.expected(before);
        ASSERT_FALSE(expected.isNull());
        // If the routine left this picture as it was, a command that did nothing would pass the
        // comparison below.
        ASSERT_FALSE(expected == before);
        // Filled while the command is inside its dialog, so it is read only after run returns. It
        // stays null for median cut, which has no dialog.
        std::shared_ptr<SeenDialog> seen;
        if (c.answer)
            seen = c.answer();
        c.run(e);
        if (seen) {
            EXPECT_TRUE(seen->shown);
            EXPECT_EQ(seen->owner, e);
            EXPECT_EQ(seen->caption, c.caption);
        }
        EXPECT_TRUE(answers.messages.empty()) << qPrintable(answers.messages.empty() ? "" : answers.messages[0].text);
        ASSERT_EQ(e->undoList().size(), 1u);
        EXPECT_EQ(e->undoList().back().label, c.label);
        EXPECT_TRUE(e->undoList().back().image == before);
        EXPECT_TRUE(e->image() == expected);
        EXPECT_TRUE(e->modified());
        e->UNDO();
        EXPECT_TRUE(e->image() == before);
        e->CLOSE();
        // Anything that closing the editor reported must not count against the next case, which
        // expects no messages.
        answers.messages.clear();
    }
}

// All commands share one editor, so the picture, undo list, modified flag and colour count must
// still be untouched after each of them.
TEST_F(DialogCommands, CancelChangesNothing)
{
    ASSERT_TRUE(database->APPENDNEWFILTER("Sharpen more", sharpeningMatrix()));
    const std::function<void(EDITWIN *)> commands[] = {
        [](EDITWIN *e) { answerDialog<BRIGHTNESSCONTRASTWIN>({}, "PBCANCEL"); e->BRIGHTNESSCONTRAST(); },
        [](EDITWIN *e) { answerDialog<EQUALIZEHISTOGRAMWIN>({}, "PBCANCEL"); e->HISTEQUALIZE(); },
        [](EDITWIN *e) { answerDialog<REPLACECOLORWIN>({}, "PBCANCEL"); e->REPLACECOLOR(); },
        [](EDITWIN *e) { answerDialog<SHARPENWIN>({}, "PBCANCEL"); e->SHARPENIMAGE(); },
        [](EDITWIN *e) { answerDialog<SHARPENWIN>({}, "PBCANCEL"); e->BLURIMAGE(); },
        [](EDITWIN *e) { answerDialog<COLORDEPTHWIN>({}, "PBCANCEL"); e->CHANGECOLORDEPTH(); },
        [](EDITWIN *e) { answerDialog<FILTERSWIN>({}, "PBCANCEL"); e->FILTERS(); },
        [](EDITWIN *e) { answerDialog<FILTERSWIN>({}, "PBCANCEL"); e->USERDEFINEDFILTERS(); },
    };
    EDITWIN *e = open(writeImage("c.png", testimages::noise(30, 20, 4)));
    // A count other than 0 shows whether a cancelled CHANGECOLORDEPTH still resets it, as applying
    // full colour does.
    e->setColorCount(7);
    const img::RgbImage before = e->image();
    int index = 0;
    for (const auto &command : commands) {
        // The commands carry no names, so a failure is traced by its position in the list, counted
        // from 0.
        SCOPED_TRACE(index++);
        command(e);
        EXPECT_TRUE(e->image() == before);
        EXPECT_TRUE(e->undoList().empty());
        EXPECT_FALSE(e->modified());
        EXPECT_EQ(e->colorCount(), 7);
        EXPECT_TRUE(answers.messages.empty());
    }
}

TEST_F(DialogCommands, ColourDepth)
{
    EDITWIN *e = open(writeImage("d.png", testimages::noise(40, 30, 9)));
    const img::RgbImage before = e->image();

    // Full colour: only the count goes back to 0; no snapshot, no change.
    e->setColorCount(16);
    // Nothing is chosen here, so the entry the dialog opens with is applied, and that has to be
    // full colour.
    answerDialog<COLORDEPTHWIN>({});
    e->CHANGECOLORDEPTH();
    EXPECT_EQ(e->colorCount(), 0);
    EXPECT_TRUE(e->undoList().empty());
    EXPECT_TRUE(e->image() == before);
    EXPECT_FALSE(e->modified());

    // entry is the row to choose, number the text to type (empty leaves the field alone) and
    // colors the count expected afterwards.
    struct DepthCase {
        int entry;
        const char *number;
        int colors;
    };
    // Entry 5 takes its count from the typed number, while entries 1 and 0 stand for 16 and 2
    // colours by themselves.
    for (const DepthCase c : {DepthCase{5, "5", 5}, DepthCase{1, "", 16}, DepthCase{0, "", 2}}) {
        SCOPED_TRACE(c.colors);
        answerDialog<COLORDEPTHWIN>([c](COLORDEPTHWIN *d) {
            chooseEntry(d->depthList(), c.entry);
            if (*c.number)
                d->colorsEdit()->setText(c.number);
        });
        e->CHANGECOLORDEPTH();
        EXPECT_TRUE(answers.messages.empty());
        EXPECT_EQ(e->colorCount(), c.colors);
        ASSERT_FALSE(e->undoList().empty());
        EXPECT_EQ(e->undoList().back().label, "Change Color Depth");
        // An upper bound, not an exact count: the reduced picture may use fewer colours than it is
        // allowed.
        EXPECT_LE(img::ISCountRGBColors(e->image()), c.colors);
        EXPECT_TRUE(e->modified());
        // Undo brings back the pixels but not the count, so the next case starts from the full
        // picture with the previous count, for example 5 before the 16-colour case.
        e->UNDO();
        EXPECT_TRUE(e->image() == before);
        EXPECT_EQ(e->colorCount(), c.colors) << "undo keeps the count";
    }
}

// The filter is deleted while its entry is selected in the open dialog, so the command is left
// with a choice it can no longer load.
TEST_F(DialogCommands, AFilterGoneBeforeApplyIsToldAndPushesNothing)
{
    ASSERT_TRUE(database->APPENDNEWFILTER("Short lived", sharpeningMatrix()));
    EDITWIN *e = open(writeImage("g.png", testimages::noise(20, 20, 3)));
    const img::RgbImage before = e->image();
    // The lambda goes into a std::function, which must be copyable, so it captures a plain pointer
    // and not the unique_ptr. The fixture keeps the database alive for the whole test.
    LUMETRASYSSERVER *db = database.get();
    applyFilter("Short lived", [db] {
        // The list is fetched once, before the loop, so removing filters does not shift the rows
        // still to be visited.
        const rt::Value all = db->GETALLFILTERDESC();
        for (qsizetype i = 0; i < all.size(); ++i)
            db->REMOVEFILTER(all.at(i).at(1).toString());
    });
    e->FILTERS();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "An error occured - cannot retrieve filter information");
    EXPECT_TRUE(e->undoList().empty());
    EXPECT_TRUE(e->image() == before);
    EXPECT_FALSE(e->modified());
}

TEST_F(DialogCommands, AFilterRecordOfTheWrongShapeIsRefusedBeforeTheSnapshot)
{
    // The database accepts a record that holds text where the matrix belongs, so the refusal has
    // to come from the command.
    ASSERT_TRUE(database->APPENDNEWFILTER("Broken", rt::Value::array({rt::Value("not a matrix")})));
    EDITWIN *e = open(writeImage("b.png", testimages::noise(20, 20, 3)));
    const img::RgbImage before = e->image();
    applyFilter("Broken");
    e->FILTERS();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "An error occured - cannot retrieve filter information");
    EXPECT_EQ(answers.messages[0].owner, e);
    // A shape check made only after the snapshot was taken would leave an entry here.
    EXPECT_TRUE(e->undoList().empty());
    EXPECT_TRUE(e->image() == before);
}
