// The overlay and geometry commands: each asks its dialog, keeps a snapshot under its own name,
// changes the picture exactly as the engine's routine does, and takes back only its own snapshot
// when it fails.
#include "editortesting.h"

#include "common/testimages.h"
#include "common/testutil.h"
#include "engine/geometry.h"
#include "engine/imagefiles.h"
#include "engine/overlays.h"
#include "engine/pixelroutines.h"
#include "operations/buttonizewin.h"
#include "operations/buttonizewin_1.h"
#include "operations/defineborderwin.h"
#include "operations/overlayimagewin.h"
#include "operations/overlaytextwin.h"
#include "operations/resizewin.h"
#include "operations/rotatewin.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

using namespace editortest;

namespace {

class GeometryCommands : public EditorTest {
protected:
    // The editor reports its size separately from the picture, so both are compared: a command
    // that failed halfway could have changed one without the other. The caller passes the number
    // of snapshots and the modified state it had before the command.
    void expectUnchanged(EDITWIN *e, const img::RgbImage &before, size_t undoEntries, bool modified)
    {
        EXPECT_TRUE(e->image() == before);
        EXPECT_EQ(e->imageWidth(), before.width());
        EXPECT_EQ(e->imageHeight(), before.height());
        EXPECT_EQ(e->undoList().size(), undoEntries);
        EXPECT_EQ(e->modified(), modified);
    }
};

void setMargins(AlignmentPadDialog *d, int margin)
{
    for (const char *name : {"TOP", "LEFT", "RIGHT", "BOTTOM"})
        d->marginEdit(name)->setText(QString::number(margin));
}

// Fills line edits found by object name. An unknown name fails the test and leaves this helper at
// once, so the edits after it stay as they were.
void setEdits(QWidget *d, std::initializer_list<std::pair<const char *, const char *>> edits)
{
    for (const auto &[name, text] : edits) {
        auto *edit = d->findChild<QLineEdit *>(name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setText(text);
    }
}

// One command with its dialog. answer arms the reply and returns the record of what was seen, run
// starts the command, and expected computes the result from the unchanged picture by calling the
// engine directly.
struct Case {
    const char *name;
    QSize imageSize;
    std::function<std::shared_ptr<SeenDialog>(const QString &folder)> answer;
    std::function<void(EDITWIN *)> run;
    QString label;
    QString caption;
    // The picture the engine's routine makes of the image.
    std::function<img::RgbImage(const img::RgbImage &, const QString &folder)> expected;
    bool view; // the window shows the picture from its top-left corner again
};

} // namespace

TEST_F(GeometryCommands, EachCommandChangesThePictureAsItsRoutineDoes)
{
    const QString overlayPath = dir->filePath("stamp.png");
    writeImage("stamp.png", testimages::labelled(30, 20, 200));
    // The expected pictures come from the engine's routines, so these rows check what the editor
    // passes on from the dialog, not whether the routine itself is right.
    const Case cases[] = {
        {"rotate left", {40, 30}, [](const QString &) { return answerDialog<ROTATEWIN>([](ROTATEWIN *d) { chooseEntry(d->rotationList(), 0); }, "PBAPPLY"); },
         [](EDITWIN *e) { e->ROTATEIMAGE(); }, "Rotate 90", "Enter rotation parameters ...",
         [](const img::RgbImage &i, const QString &) { int w = i.width(), h = i.height(); return ROTATEIMAGEBE(i, w, h, 90, 0); }, true},
        {"rotate right", {40, 30}, [](const QString &) { return answerDialog<ROTATEWIN>([](ROTATEWIN *d) { chooseEntry(d->rotationList(), 1); }, "PBAPPLY"); },
         [](EDITWIN *e) { e->ROTATEIMAGE(); }, "Rotate -90", "Enter rotation parameters ...",
         [](const img::RgbImage &i, const QString &) { int w = i.width(), h = i.height(); return ROTATEIMAGEBE(i, w, h, -90, 0); }, true},
        {"rotate general", {40, 30}, [](const QString &) {
             // Entries 0 and 1 are the fixed turns of 90 and -90 degrees; entry 2 takes its angle
             // from the edit field.
             return answerDialog<ROTATEWIN>([](ROTATEWIN *d) { chooseEntry(d->rotationList(), 2); d->angleEdit()->setText("30"); }, "PBAPPLY"); },
         [](EDITWIN *e) { e->ROTATEIMAGE(); }, "Rotate 30", "Enter rotation parameters ...",
         [](const img::RgbImage &i, const QString &) { int w = i.width(), h = i.height(); return ROTATEIMAGEBE(i, w, h, 30, 0); }, true},
        {"rotate by nothing", {40, 30}, [](const QString &) {
             // A turn by 0 is still carried out as a command: it leaves a snapshot and marks the
             // image modified.
             return answerDialog<ROTATEWIN>([](ROTATEWIN *d) { chooseEntry(d->rotationList(), 2); d->angleEdit()->setText("0"); }, "PBAPPLY"); },
         [](EDITWIN *e) { e->ROTATEIMAGE(); }, "Rotate 0", "Enter rotation parameters ...",
         [](const img::RgbImage &i, const QString &) { int w = i.width(), h = i.height(); return ROTATEIMAGEBE(i, w, h, 0, 0); }, true},
        {"resize fixed width", {400, 300}, [](const QString &) {
             return answerDialog<RESIZEWIN>([](RESIZEWIN *d) {
                 // The dialog has to open with the size of the current picture.
                 EXPECT_EQ(d->widthEdit()->text().trimmed(), "400");
                 EXPECT_EQ(d->heightEdit()->text().trimmed(), "300");
                 // List entries count from 0 and the engine's resize types from 1, so entry 1 is
                 // type 2, the fixed width. Only the 200 counts here; the expected call passes 0
                 // as the height.
                 chooseEntry(d->typeList(), 1);
                 d->widthEdit()->setText("200"); }); },
         [](EDITWIN *e) { e->RESIZEIMAGE(); }, "Resize", "Resize Image",
         [](const img::RgbImage &i, const QString &) { int w = i.width(), h = i.height(); return RESIZEIMAGEBE(i, w, h, 2, 200, 0); }, true},
        {"resize best fit", {400, 300}, [](const QString &) {
             // No type is chosen, so this row also requires the dialog to start with type 1, the
             // best fit.
             return answerDialog<RESIZEWIN>([](RESIZEWIN *d) { d->widthEdit()->setText("200"); d->heightEdit()->setText("100"); }); },
         [](EDITWIN *e) { e->RESIZEIMAGE(); }, "Resize", "Resize Image",
         [](const img::RgbImage &i, const QString &) { int w = i.width(), h = i.height(); return RESIZEIMAGEBE(i, w, h, 1, 200, 100); }, true},
        {"add border", {100, 100}, [](const QString &) {
             // Four different margins reveal sides that were mixed up. The sums are equal, 20 + 30
             // across and 10 + 40 down, so the result is 150 x 150 and only the pixels can tell a
             // wrong order.
             return answerDialog<DEFINEBORDERWIN>([](DEFINEBORDERWIN *d) { setEdits(d, {{"TOP", "10"}, {"LEFT", "20"}, {"RIGHT", "30"}, {"BOTTOM", "40"}}); }); },
         [](EDITWIN *e) { e->ADDBORDER2IMAGE(); }, "Add Border", "Add Border ...",
         [](const img::RgbImage &i, const QString &) { int w = i.width(), h = i.height(); return ADDBORDERBE(i, w, h, 10, 20, 30, 40, 0, 0, 0); }, true},
        {"buttonize, width capped", {100, 80}, [](const QString &) {
             // The field asks for 60 but the expected bevel is 40 wide, half of the picture's
             // height of 80, since bevels from opposite sides meet there.
             return answerDialog<BUTTONIZEWIN>([](BUTTONIZEWIN *d) { d->sizeEdit()->setText("60"); }); },
         [](EDITWIN *e) { e->BUTTONIZEIMAGE(); }, "Buttonize", "Buttonize Image",
         [](const img::RgbImage &i, const QString &) { img::RgbImage o = i; BUTTONIZERGB(o, o.width(), o.height(), 40, 0, 0, 0); return o; }, false},
        {"glass frame", {60, 50}, [](const QString &) {
             return answerDialog<BUTTONIZEWIN_1>([](BUTTONIZEWIN_1 *d) { d->sizeEdit()->setText("6"); }); },
         [](EDITWIN *e) { e->FRAMEGLASS(); }, "Glass Frame", "Apply Glass Frame",
         [](const img::RgbImage &i, const QString &) { img::RgbImage o = i; APPLYFRAMEGLASS(o, o.width(), o.height(), 6); return o; }, false},
        {"overlay text on a solid box", {120, 60}, [](const QString &) {
             return answerDialog<OVERLAYTEXTWIN>([](OVERLAYTEXTWIN *d) {
                 d->findChild<QLineEdit *>("WATERTEXT")->setText("Lumetra");
                 // The top-left button has to arrive at the engine as position 1. Font and size
                 // are not set here, so the expected Arial and 10 also pin the values the dialog
                 // starts with.
                 QTest::mouseClick(d->control<QPushButton>("PBTL"), Qt::LeftButton);
                 setMargins(d, 0);
                 QTest::mouseClick(d->solidButton(), Qt::LeftButton); }); },
         [](EDITWIN *e) { e->OVERLAYTEXT(); }, "Overlay Text", "Overlay Text",
         [](const img::RgbImage &i, const QString &) {
             // This routine draws into the picture it is given, so it works on a copy and the
             // original stays available for comparison.
             img::RgbImage o = i;
             OVERLAYTEXTBE(o, o.width(), o.height(), "Lumetra", "Arial", 10, false, false, false, 0, 1, 0, 0, 0, 0, false, 255, 255, 255);
             return o; }, false},
        {"overlay image, centred", {100, 70}, [overlayPath](const QString &) {
             return answerDialog<OVERLAYIMAGEWIN>([overlayPath](OVERLAYIMAGEWIN *d) {
                 d->fileEdit()->setText(overlayPath);
                 // The middle button corresponds to position 5, and the opacity of 50 percent to
                 // the factor 0.5. The margins are left alone, so the expected 10 on every side is
                 // the dialog's starting value.
                 QTest::mouseClick(d->control<QPushButton>("PBMC"), Qt::LeftButton);
                 d->opacityEdit()->setText("50"); }); },
         [](EDITWIN *e) { e->OVERLAYIMAGE(); }, "Overlay Image", "Overlay Image",
         [overlayPath](const img::RgbImage &i, const QString &) {
             img::RgbImage o = i;
             OVERLAYIMAGEBE(o, o.width(), o.height(), overlayPath, 5, 10, 10, 10, 10, false, 0xffffff, 0.5);
             return o; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Turns the row's name into a file name: "buttonize, width capped" becomes
        // buttonize_width_capped.png. The noise makes a shifted, turned or mirrored pixel show up
        // in the comparison.
        EDITWIN *e = open(writeImage(QString("%1.png").arg(c.name).replace(' ', '_').remove(','),
                                     testimages::noise(c.imageSize.width(), c.imageSize.height(), 7)));
        ASSERT_TRUE(e->displayable());
        const img::RgbImage before = e->image();
        // Computed before the command runs and checked for null, so a routine that fails on its
        // own is not mistaken for a fault of the editor.
        const img::RgbImage expected = c.expected(before, dir->path());
        ASSERT_FALSE(expected.isNull());
        // Scrolled to the right end first, so that a return to the left edge can be noticed in the
        // rows that expect it.
        e->horizontalBar()->setValue(e->horizontalBar()->maximum());
        // The answer has to be armed before the command, which does not return until its modal
        // dialog has been closed.
        const auto seen = c.answer(dir->path());
        c.run(e);
        EXPECT_TRUE(seen->shown);
        EXPECT_EQ(seen->owner, e);
        EXPECT_EQ(seen->caption, c.caption);
        EXPECT_TRUE(answers.messages.empty()) << qPrintable(answers.messages.empty() ? "" : answers.messages[0].text);
        ASSERT_EQ(e->undoList().size(), 1u);
        EXPECT_EQ(e->undoList().back().label, c.label);
        EXPECT_TRUE(e->undoList().back().image == before);
        EXPECT_TRUE(e->image() == expected);
        // Guards against a row whose routine changes nothing, which would match its expectation
        // even if the command did no work. A turn by 0 is the one row where an equal picture is
        // acceptable.
        if (c.label != "Rotate 0") {
            EXPECT_FALSE(e->image() == before);
        }
        EXPECT_EQ(e->imageWidth(), expected.width());
        EXPECT_EQ(e->imageHeight(), expected.height());
        EXPECT_EQ(e->zoomedSize(), QSize(expected.width(), expected.height())) << "the view follows the size";
        EXPECT_TRUE(e->modified());
        if (c.view) {
            EXPECT_EQ(e->horizontalBar()->value(), e->horizontalBar()->minimum());
        }
        // Undoing has to bring back the size of the view as well as the pixels, since many of
        // these commands change the dimensions.
        e->UNDO();
        EXPECT_TRUE(e->image() == before);
        EXPECT_EQ(e->zoomedSize(), c.imageSize);
        e->CLOSE();
        answers.messages.clear();
    }
}

TEST_F(GeometryCommands, ExpectedSizesOfResizeAndBorder)
{
    struct SizeCase {
        int type, width, height;
        QSize result;
    };
    // All start from 400 x 300. Type 2 takes the width: 200 gives 200 * 300 / 400 = 150. Type 1
    // fits the box of 200 x 100, where the height is the tighter limit: 100 * 400 / 300 is 133
    // after rounding down. Type 3 takes the height, and type 4 uses both numbers without keeping
    // the proportions.
    for (const SizeCase c : {SizeCase{2, 200, 0, {200, 150}}, SizeCase{1, 200, 100, {133, 100}},
                             SizeCase{3, 0, 150, {200, 150}}, SizeCase{4, 50, 70, {50, 70}}}) {
        EDITWIN *e = open(writeImage("r.png", testimages::noise(400, 300, 1)));
        answerDialog<RESIZEWIN>([c](RESIZEWIN *d) {
            chooseEntry(d->typeList(), c.type - 1);
            // A 0 in the table means that the field is left as the dialog filled it, not that 0 is
            // typed.
            if (c.width)
                d->widthEdit()->setText(QString::number(c.width));
            if (c.height)
                d->heightEdit()->setText(QString::number(c.height));
        });
        e->RESIZEIMAGE();
        EXPECT_EQ(QSize(e->imageWidth(), e->imageHeight()), c.result) << c.type;
        EXPECT_EQ(QSize(e->image().width(), e->image().height()), c.result) << c.type;
        e->CLOSE();
    }
}

TEST_F(GeometryCommands, CancelChangesNothing)
{
    // The text of each pair only labels a failure; the lambda arms its own answer and then runs
    // the command.
    const std::pair<const char *, std::function<void(EDITWIN *)>> commands[] = {
        {"PBCANCEL", [](EDITWIN *e) { answerDialog<OVERLAYTEXTWIN>({}, "PBCANCEL"); e->OVERLAYTEXT(); }},
        {"PBCANCEL", [](EDITWIN *e) { answerDialog<OVERLAYIMAGEWIN>({}, "PBCANCEL"); e->OVERLAYIMAGE(); }},
        {"PBCANCEL", [](EDITWIN *e) { answerDialog<ROTATEWIN>({}, "PBCANCEL"); e->ROTATEIMAGE(); }},
        {"PBCANCEL", [](EDITWIN *e) { answerDialog<RESIZEWIN>({}, "PBCANCEL"); e->RESIZEIMAGE(); }},
        {"PBCANCEL", [](EDITWIN *e) { answerDialog<DEFINEBORDERWIN>({}, "PBCANCEL"); e->ADDBORDER2IMAGE(); }},
        {"PBCANCEL", [](EDITWIN *e) { answerDialog<BUTTONIZEWIN>({}, "PBCANCEL"); e->BUTTONIZEIMAGE(); }},
        {"PBCANCEL", [](EDITWIN *e) { answerDialog<BUTTONIZEWIN_1>({}, "PBCANCEL"); e->FRAMEGLASS(); }},
        // A bevel or frame of no width does nothing at all, not even a snapshot.
        {"width 0", [](EDITWIN *e) { answerDialog<BUTTONIZEWIN>([](BUTTONIZEWIN *d) { d->sizeEdit()->setText("0"); }); e->BUTTONIZEIMAGE(); }},
        {"width 0", [](EDITWIN *e) { answerDialog<BUTTONIZEWIN_1>([](BUTTONIZEWIN_1 *d) { d->sizeEdit()->setText(""); }); e->FRAMEGLASS(); }},
    };
    // One editor serves every row, so a snapshot or change left by one command makes its row and
    // the following ones fail.
    EDITWIN *e = open(writeImage("c.png", testimages::noise(50, 40, 2)));
    const img::RgbImage before = e->image();
    int index = 0;
    for (const auto &[how, command] : commands) {
        SCOPED_TRACE(testing::Message() << how << " #" << index++);
        command(e);
        expectUnchanged(e, before, 0, false);
        EXPECT_TRUE(answers.messages.empty());
    }
}

TEST_F(GeometryCommands, AFailureTakesBackOnlyItsOwnSnapshot)
{
    const QString notAnImage = dir->filePath("notes.png");
    ASSERT_TRUE(testutil::writeFile(notAnImage, "this is no picture"));
    int w = 0, h = 0;
    QString loadError;
    // The loader is run once directly to learn its error text. The overlay row below then expects
    // exactly that text from the editor, without a copy of the wording here.
    ASSERT_TRUE(CREATERGBFROMFILE(notAnImage, w, h, loadError).isNull());
    ASSERT_FALSE(loadError.isEmpty());
    struct FailCase {
        const char *name;
        QSize imageSize;
        std::function<void(EDITWIN *)> run;
        QString message;
    };
    const FailCase cases[] = {
        {"resize to no width", {40, 30}, [](EDITWIN *e) {
             // Entry 3 is type 4, which takes both numbers as typed, so the zero width really
             // reaches the resize.
             answerDialog<RESIZEWIN>([](RESIZEWIN *d) { chooseEntry(d->typeList(), 3); d->widthEdit()->setText("0"); d->heightEdit()->setText("10"); });
             e->RESIZEIMAGE(); }, "An error occured during this process"},
        {"resize beyond memory", {40, 30}, [](EDITWIN *e) {
             // Nearly ten thousand million pixels, far more than the picture can be allocated for.
             // The command has to report this and keep the old picture.
             answerDialog<RESIZEWIN>([](RESIZEWIN *d) { chooseEntry(d->typeList(), 3); d->widthEdit()->setText("99999"); d->heightEdit()->setText("99999"); });
             e->RESIZEIMAGE(); }, "Unsufficient system memory for this operation"},
        {"overlay of a file that is no picture", {40, 30}, [notAnImage](EDITWIN *e) {
             answerDialog<OVERLAYIMAGEWIN>([notAnImage](OVERLAYIMAGEWIN *d) { d->fileEdit()->setText(notAnImage); });
             e->OVERLAYIMAGE(); }, loadError},
        {"buttonize a picture one pixel wide", {1, 30}, [](EDITWIN *e) {
             // Half of one pixel is 0 in whole numbers, yet this must not end silently as a typed
             // width of 0 does: the user asked for a bevel, so a message explains why there is
             // none.
             answerDialog<BUTTONIZEWIN>([](BUTTONIZEWIN *d) { d->sizeEdit()->setText("5"); });
             e->BUTTONIZEIMAGE(); }, "The image is too small for this frame: it needs at least 2 x 2 pixels"},
        {"glass frame on a picture one pixel high", {30, 1}, [](EDITWIN *e) {
             answerDialog<BUTTONIZEWIN_1>([](BUTTONIZEWIN_1 *d) { d->sizeEdit()->setText("5"); });
             e->FRAMEGLASS(); }, "The image is too small for this frame: it needs at least 2 x 2 pixels"},
        {"buttonize a single pixel", {1, 1}, [](EDITWIN *e) {
             answerDialog<BUTTONIZEWIN>([](BUTTONIZEWIN *d) { d->sizeEdit()->setText("99"); });
             e->BUTTONIZEIMAGE(); }, "The image is too small for this frame: it needs at least 2 x 2 pixels"},
    };
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.name);
        EDITWIN *e = open(writeImage("f.png", testimages::noise(c.imageSize.width(), c.imageSize.height(), 5)));
        const img::RgbImage before = e->image();
        // An older snapshot, pushed without changing the picture, must survive the failure.
        ASSERT_TRUE(e->ADD2UNDOSTACK("older", before.width(), before.height(), before));
        // Cleared so that the single message counted below is the one from the failing command.
        answers.messages.clear();
        c.run(e);
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(answers.messages[0].text, c.message);
        EXPECT_EQ(answers.messages[0].owner, e);
        // The one entry left must be the older snapshot. A command that forgot its own would leave
        // two, and one that removed too much would leave none. The failure must not mark the image
        // modified either.
        expectUnchanged(e, before, 1, false);
        EXPECT_EQ(e->undoList().back().label, "older");
        EXPECT_EQ(e->zoomedSize(), c.imageSize);
        e->CLOSE();
        answers.messages.clear();
    }
}

TEST_F(GeometryCommands, DecliningTheSnapshotChangesNothing)
{
    // Over the undo limit: the stack asks, and No ends the command.
    EDITWIN *e = open(writeImage("big.png", img::RgbImage::filled(1024, 700, 10, 20, 30)));
    const img::RgbImage before = e->image();
    answers.messageAnswers.push_back(gui::IdNo);
    answerDialog<DEFINEBORDERWIN>([](DEFINEBORDERWIN *d) { setEdits(d, {{"TOP", "5"}}); });
    e->ADDBORDER2IMAGE();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Warning!");
    expectUnchanged(e, before, 0, false);

    // Yes goes on without a snapshot.
    answers.messageAnswers.push_back(gui::IdYes);
    answerDialog<DEFINEBORDERWIN>([](DEFINEBORDERWIN *d) { setEdits(d, {{"TOP", "5"}}); });
    e->ADDBORDER2IMAGE();
    // 700 rows plus the 5 at the top; the bottom margin was not filled in and adds nothing.
    EXPECT_EQ(e->imageHeight(), 705);
    // The change is made and marked, but there is nothing to undo it with, which is what the user
    // accepted by answering Yes.
    EXPECT_TRUE(e->undoList().empty());
    EXPECT_TRUE(e->modified());
}

TEST_F(GeometryCommands, ScreenshotAfterAFewCommands)
{
    EDITWIN *e = open(writeImage("shot.png", testimages::labelled(160, 120, 90)));
    answerDialog<DEFINEBORDERWIN>([](DEFINEBORDERWIN *d) { setEdits(d, {{"TOP", "8"}, {"LEFT", "8"}, {"RIGHT", "8"}, {"BOTTOM", "8"}}); });
    e->ADDBORDER2IMAGE();
    answerDialog<OVERLAYTEXTWIN>([](OVERLAYTEXTWIN *d) {
        d->findChild<QLineEdit *>("WATERTEXT")->setText("Lumetra");
        QTest::mouseClick(d->solidButton(), Qt::LeftButton);
    });
    e->OVERLAYTEXT();
    answerDialog<ROTATEWIN>([](ROTATEWIN *d) { chooseEntry(d->rotationList(), 2); d->angleEdit()->setText("15"); }, "PBAPPLY");
    e->ROTATEIMAGE();
    // Each of the three commands must have gone through and left its snapshot. The look of the
    // result is not compared: beyond this, the grabbed picture only has to exist.
    ASSERT_EQ(e->undoList().size(), 3u);
    // Lets pending layout and paint events finish, so that the grab shows the final state.
    QCoreApplication::processEvents();
    const QImage shot = shell->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString shots = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    // Written only when the variable names a folder; an ordinary run leaves no picture behind.
    if (!shots.isEmpty())
        shot.save(QDir(shots).filePath("editor-geometry.png"));
}
