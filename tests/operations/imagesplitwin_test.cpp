/*
 * Drives the split dialog as a user would, by typing, choosing and clicking, and reads the outcome
 * from its controls, the recorded messages, the stored folder and the files written. Pressing Ok
 * runs in a fixed order: the JPEG options if that format is chosen, then the checks, then storing
 * the folder and splitting, after which the dialog closes. A cancelled options window or a failed
 * check stops there and leaves the dialog open. JPEG is the format at the start, so tests that are
 * not about its options choose another one before Ok. A modal window holds up the click that opens
 * it, so its answer is arranged beforehand with onModal.
 */
#include "engine/imagefiles.h"
#include "engine/jpegoptions.h"
#include "engine/previewft.h"
#include "foundation/files.h"
#include "foundation/folderselect.h"
#include "foundation/settings.h"
#include "operations/imagesplitwin.h"
#include "ops3testing.h"
#include "platform/gui/uiseam.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

QString storedFolder()
{
    // Gives an empty text while no folder has been stored, which the tests use as proof that Ok
    // did not get that far.
    return ORVAN_QUERYRTREGSTRING("Last Used", "Split Directory");
}

// Supplies an 80 x 40 photo.bmp and an empty folder named out beside it. The sizes and messages
// expected in the tests are worked out from these 80 x 40 pixels.
class SplitDialog : public testing::Test {
protected:
    void SetUp() override
    {
        // Settings and JPEG options live outside the fixture. Without this reset a folder stored
        // by one test would become the start folder in the next.
        QSettings().clear();
        resetJpegSaveOptions();
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QDir::separator();
        source = folder + "photo.bmp";
        ASSERT_TRUE(SAVERGB2FILE(ops3::gradient(80, 40), 80, 40, source, 1, 0, 0, 0.0, 256));
        // Ends in a separator, the form in which the dialog shows a chosen folder and stores it;
        // comparisons with out rely on that.
        out = folder + "out" + QDir::separator();
        QDir(dir.path()).mkdir("out");
    }

    // Shows the dialog without waiting for its end, so the test can go on to work the controls.
    // Pending events are handled first so that the window is up. The caller owns the dialog and
    // can still query it after it has closed.
    std::unique_ptr<IMAGESPLITWIN> open(const SplitRequest &request)
    {
        auto d = std::make_unique<IMAGESPLITWIN>(nullptr, request);
        d->showModeless();
        QCoreApplication::processEvents();
        return d;
    }
    // A null picture with zero sizes makes the dialog read the source file itself.
    std::unique_ptr<IMAGESPLITWIN> openOnFile() { return open({source, nullptr, 0, 0}); }

    // Selects by the format number kept with each entry and not by its place in the list, as the
    // two differ.
    static void choose(IMAGESPLITWIN &d, int format) { d.formatList()->setCurrentIndex(d.formatList()->findData(format)); }
    // Looks the control up by the common base class, so check boxes, radio buttons and push
    // buttons all work by name.
    static void click(IMAGESPLITWIN &d, const char *name) { ops3::clickButton(d.control<QAbstractButton>(name)); }
    // The click returns when all the work behind Ok is done, including any modal window, so
    // results can be checked right after it.
    static void ok(IMAGESPLITWIN &d) { d.control<QPushButton>("PBOK")->click(); }
    QStringList outFiles() const { return QDir(out).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    QString folder;
    QString source;
    QString out;
    gui::RecordingAnswerer answers;
    // Has to follow answers, since it holds its address for as long as it lives.
    gui::ScopedAnswerer scope{&answers};
};

TEST_F(SplitDialog, ControlsCaptionsAndStartValues)
{
    auto d = openOnFile();
    ASSERT_TRUE(d->loaded());
    EXPECT_EQ(d->caption(), "Split Image");
    const std::pair<const char *, const char *> labels[] = {
        {"FIXEDTEXT1", "File:"}, {"FIXEDTEXT2", "Rows:"}, {"FIXEDTEXT3", "Columns:"}, {"FIXEDTEXT4", "Save as:"},
        {"FIXEDTEXT5", "In Folder:"}, {"FIXEDTEXT6", "File Name:"}, {"FIXEDTEXT7", "ALT TAG:"}};
    for (const auto &[name, text] : labels)
        EXPECT_EQ(d->control<QLabel>(name)->text(), text) << name;
    EXPECT_EQ(d->control<QGroupBox>("GROUPBOX1")->title(), "Split in");
    EXPECT_EQ(d->control<QGroupBox>("RADIOBUTTONGROUP1")->title(), "Put html code to:");
    const std::pair<const char *, const char *> buttons[] = {
        {"PBBROWSEFOLDERS", "..."}, {"CREATEHTML", "Create HTML code"}, {"HTMLFILE", "HTML file"},
        {"TEXTFILE", "Text file"}, {"WINCLIPBOARD", "Windows Clipboard"}, {"PBOK", "Ok"}, {"PBCANCEL", "Cancel"}};
    for (const auto &[name, text] : buttons)
        EXPECT_EQ(d->control<QAbstractButton>(name)->text(), text) << name;

    // The path is shortened to the label's width, which the window system may hand over a few
    // events after the dialog shows: whole where it fits, else cut in the middle so that both
    // ends stay in sight. The temporary folder's random letters decide which (W is wider than i).
    QLabel *label = d->pathLabel();
    const auto width = [&](const QString &text) { return label->fontMetrics().horizontalAdvance(text); };
    // Accepts either the whole path or a proper cut, so the result does not depend on the length
    // of the temporary folder's name or on the font.
    const auto shownRight = [&] {
        const QString text = label->text();
        if (text == source)
            return true;
        // Cut only where the whole path would leave no more than a few pixels of room.
        const int room = label->contentsRect().width();
        // The cut text must fit, and the cut must have been needed. In a room of 200 pixels a path
        // of 195 may be cut, but one of 190 may not, because 190 is not above 192. The character
        // 2026 is the ellipsis; the start of the path and the file name must both remain.
        return width(text) <= room && width(source) > room - 8 && text.contains(QChar(0x2026))
               && text.startsWith(source.left(4)) && text.endsWith("photo.bmp");
    };
    // Keeps handling events until the label is right or 20 seconds have passed, since a single
    // look could come before the final width.
    EXPECT_TRUE(QTest::qWaitFor(shownRight, 20000)) << label->text().toStdString();
    // The tool tip holds the full path even when the label is cut.
    EXPECT_EQ(d->pathLabel()->toolTip(), source);
    QStringList formats;
    for (int i = 0; i < d->formatList()->count(); ++i)
        formats << d->formatList()->itemText(i);
    EXPECT_EQ(formats, QStringList({".bmp: Windows Bitmap", ".emf: Windows enhaced metafile", ".pcx: Zsoft Paintbrush",
                                    ".gif: CompuServe GIF", ".png: PiNG", ".tif: Tagget Image Format",
                                    ".jpg: JPEG Compressed", ".tga: Targa True Vision", ".wmf: Windows Metafile"}));
    EXPECT_EQ(d->formatList()->currentText(), ".jpg: JPEG Compressed");
    // JPEG stands seventh in the list yet its number is 3, so the value comes from the entry's
    // data and not from its index.
    EXPECT_EQ(d->IMAGEFORMAT(), 3);
    EXPECT_EQ(d->edit("ROWS")->text(), "2");
    EXPECT_EQ(d->edit("COLS")->text(), "2");
    // The settings were cleared, so no stored folder exists and the temporary one is offered.
    EXPECT_EQ(d->edit("FOLDERNAME")->text(), GETTEMPORARYDIR());
    EXPECT_FALSE(d->htmlBox()->isChecked());
    EXPECT_TRUE(d->radio("HTMLFILE")->isChecked());
    for (const char *name : {"HTMLFILE", "TEXTFILE", "WINCLIPBOARD"})
        EXPECT_FALSE(d->radio(name)->isEnabled()) << name;
    EXPECT_EQ(d->edit("FILENAME")->text(), "TMPIMAGE");
    EXPECT_FALSE(d->edit("FILENAME")->isEnabled());
    EXPECT_EQ(d->edit("ALTTAG")->text(), "");
    EXPECT_FALSE(d->edit("ALTTAG")->isEnabled());

    // The 80 x 40 picture fits into the preview box as it is and stands in its middle.
    PREVIEWFT *preview = d->previewControl();
    // Compares addresses: the preview draws the dialog's own picture and not a copy.
    ASSERT_EQ(preview->image(), &d->previewImage());
    EXPECT_EQ(d->previewImage(), ops3::gradient(80, 40));
    EXPECT_EQ(preview->imageOrigin(), QPoint((preview->width() - 80) / 2, (preview->height() - 40) / 2));

    // Rows and columns take two digits at most.
    d->edit("ROWS")->clear();
    // Typing key by key goes through the field's input checks: 1 is taken, a is refused, 2 is
    // taken, and 3 would be a third character. That leaves 12.
    QTest::keyClicks(d->edit("ROWS"), "1a23");
    EXPECT_EQ(d->edit("ROWS")->text(), "12");
    EXPECT_EQ(d->THEROW(), 12);
    // A blank field counts as 0 rather than as an error here; the checks at Ok then turn it down.
    d->edit("COLS")->setText(" ");
    EXPECT_EQ(d->THECOL(), 0);
}

TEST_F(SplitDialog, StoredFolderIsOfferedOnlyWhileItExists)
{
    // Has to be stored before the dialog opens, because the folder field is filled at the start.
    ORVAN_SETRTREGSTRING("Last Used", "Split Directory", out);
    EXPECT_EQ(openOnFile()->edit("FOLDERNAME")->text(), out);
    // This folder was never created, so the dialog falls back to the temporary one instead of
    // offering a path that would fail at Ok.
    ORVAN_SETRTREGSTRING("Last Used", "Split Directory", folder + "gone" + QDir::separator());
    EXPECT_EQ(openOnFile()->edit("FOLDERNAME")->text(), GETTEMPORARYDIR());
}

TEST_F(SplitDialog, TableControlsFollowTheirSwitches)
{
    auto d = openOnFile();
    struct Step { const char *click; bool radios, fileName, alt; };
    // The steps run on one dialog and build on each other, so their order matters. The clipboard
    // needs no file name but keeps the ALT text. Switching the HTML code off disables everything
    // and yet keeps the chosen target: switched on again with the clipboard still chosen, the file
    // name stays disabled.
    const Step steps[] = {
        {"CREATEHTML", true, true, true},     {"WINCLIPBOARD", true, false, true}, {"TEXTFILE", true, true, true},
        {"WINCLIPBOARD", true, false, true},  {"CREATEHTML", false, false, false}, {"CREATEHTML", true, false, true},
        {"HTMLFILE", true, true, true},
    };
    for (const Step &s : steps) {
        click(*d, s.click);
        for (const char *name : {"HTMLFILE", "TEXTFILE", "WINCLIPBOARD"})
            EXPECT_EQ(d->radio(name)->isEnabled(), s.radios) << s.click << " " << name;
        EXPECT_EQ(d->edit("FILENAME")->isEnabled(), s.fileName) << s.click;
        EXPECT_EQ(d->edit("ALTTAG")->isEnabled(), s.alt) << s.click;
    }
    EXPECT_TRUE(d->CREATEHTML());
    // The last step chose the HTML file, which is 1; text file and clipboard follow as 2 and 3.
    EXPECT_EQ(d->SAVEHTMLAS(), 1);
    click(*d, "TEXTFILE");
    EXPECT_EQ(d->SAVEHTMLAS(), 2);
    click(*d, "WINCLIPBOARD");
    EXPECT_EQ(d->SAVEHTMLAS(), 3);
}

TEST_F(SplitDialog, ChecksShowTheirTextAndKeepTheDialogOpen)
{
    const QString missing = folder + "missing";
    struct Case { const char *rows, *cols, *folder; bool html; const char *target; const char *fileName; QString message; };
    // Ordered as the checks run: grid, picture size, folder, file name. An empty field counts as
    // 0, and a zero on one side is refused even if the other is above 1. 81 columns are one more
    // than the 80 pixels across, 41 rows one more than the 40 down. A folder of blanks is trimmed
    // to nothing, hence the two spaces in its message.
    const Case cases[] = {
        {"1", "1", "", false, nullptr, "", "At least one from rows or columns must be greater than 1"},
        {"", "5", "", false, nullptr, "", "At least one from rows or columns must be greater than 1"},
        {"3", "0", "", false, nullptr, "", "At least one from rows or columns must be greater than 1"},
        {"2", "81", "", false, nullptr, "", "The image (80 x 40 pixels) is too small to be split in 2 rows and 81 columns"},
        {"41", "2", "", false, nullptr, "", "The image (80 x 40 pixels) is too small to be split in 41 rows and 2 columns"},
        {"2", "2", "", false, nullptr, "", "Folder  does not exist"},
        {"2", "2", "   ", false, nullptr, "", "Folder  does not exist"},
        {"2", "2", "missing", false, nullptr, "", "Folder " + missing + QDir::separator() + " does not exist"},
        {"2", "2", "out", true, "HTMLFILE", "  ", "Define html or text file name"},
        {"2", "2", "out", true, "TEXTFILE", "", "Define html or text file name"},
        {"2", "2", "out", true, "TEXTFILE", "../up", "A file name cannot contain any of the following characters: \\ / :"},
        {"2", "2", "out", true, "HTMLFILE", "a\\b", "A file name cannot contain any of the following characters: \\ / :"},
    };
    for (const Case &c : cases) {
        auto d = openOnFile();
        // With JPEG still chosen, Ok would open the options window first, and nothing here would
        // answer it.
        choose(*d, 4);
        answers.clear();
        d->edit("ROWS")->setText(c.rows);
        d->edit("COLS")->setText(c.cols);
        // The words missing and out stand for real paths, which are not known until the temporary
        // folder exists; other texts are typed as they are.
        const QString typed = QString(c.folder) == "missing" ? missing : QString(c.folder) == "out" ? out : QString(c.folder);
        d->edit("FOLDERNAME")->setText(typed);
        if (c.html) {
            click(*d, "CREATEHTML");
            click(*d, c.target);
            d->edit("FILENAME")->setText(c.fileName);
        }
        ok(*d);
        // The first failed check ends the run. In the 1 by 1 case the empty folder would fail too,
        // but the grid is reported alone.
        ASSERT_EQ(answers.messages.size(), 1u) << qPrintable(c.message);
        EXPECT_EQ(answers.messages[0].text, c.message);
        EXPECT_EQ(answers.messages[0].caption, "Error");
        EXPECT_EQ(answers.messages[0].owner, d.get());
        EXPECT_TRUE(d->isVisible()) << qPrintable(c.message);
        // 0 means that the dialog has not been closed yet; Ok gives 1 and Cancel -1.
        EXPECT_EQ(d->dialogResult(), 0);
        // The missing folder gets a separator in the message, but the field keeps what was typed.
        EXPECT_EQ(d->edit("FOLDERNAME")->text(), typed);
        EXPECT_EQ(storedFolder(), "");
        EXPECT_TRUE(outFiles().isEmpty());
    }
}

TEST_F(SplitDialog, JpegOptionsComeFirstAndAreAskedAtEveryOk)
{
    auto d = openOnFile();
    // A 1 by 1 grid fails the first check, so its message works as a marker: if it appears, the
    // checks were reached.
    d->edit("ROWS")->setText("1");
    d->edit("COLS")->setText("1");
    int asked = 0;
    // Must be set up before Ok is pressed, because that click does not return until the options
    // window has closed.
    ops3::onModal<JPGSAVEOPTIONSWIN>([&](JPGSAVEOPTIONSWIN *j) {
        ++asked;
        j->control<QPushButton>("PBCANCEL")->click();
    });
    ok(*d);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(answers.messages.empty()); // cancelled: no check ran
    EXPECT_TRUE(d->isVisible());

    // Two more rounds show that accepted options are not taken as settled: the window opens again
    // at the next Ok. The arrangement is renewed for each round.
    for (int round = 0; round < 2; ++round) {
        ops3::onModal<JPGSAVEOPTIONSWIN>([&](JPGSAVEOPTIONSWIN *j) {
            ++asked;
            j->control<QPushButton>("PBOK")->click();
        });
        ok(*d);
    }
    // One cancelled and two accepted windows make 3, but only the accepted ones led on to the
    // checks, hence two messages.
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(answers.messages.size(), 2u);
    EXPECT_EQ(answers.messages[1].text, "At least one from rows or columns must be greater than 1");
    EXPECT_TRUE(d->isVisible());
}

TEST_F(SplitDialog, OkSplitsStoresTheFolderAndWritesThePage)
{
    auto d = openOnFile();
    choose(*d, 4);
    d->edit("ROWS")->setText("2");
    d->edit("COLS")->setText("3");
    // The blanks must be trimmed and the missing separator added; the stored folder below equals
    // out only if both happen.
    d->edit("FOLDERNAME")->setText("  " + folder + "out  "); // no final separator
    click(*d, "CREATEHTML");
    // Blanks around the file name and the ALT text have to go too, as the name tiles.htm and the
    // pattern further down require.
    d->edit("FILENAME")->setText(" tiles ");
    d->edit("ALTTAG")->setText(" Map ");
    ok(*d);

    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->dialogResult(), 1);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "Procedure finished.");
    EXPECT_EQ(answers.messages[0].caption, "Info");
    // The closing message belongs to the dialog, unlike errors from the split itself, which have
    // no owner.
    EXPECT_EQ(answers.messages[0].owner, d.get());
    EXPECT_EQ(storedFolder(), out);
    EXPECT_EQ(outFiles(), QStringList({"photo_0101.png", "photo_0102.png", "photo_0103.png", "photo_0201.png",
                                       "photo_0202.png", "photo_0203.png", "tiles.htm"}));
    // 80 / 3 is 26, so the third column has 80 - 52 = 28 pixels; the rows are 40 / 2 = 20 high.
    EXPECT_EQ(ops3::identify(out + "photo_0203.png").width, 28);
    EXPECT_EQ(ops3::identify(out + "photo_0203.png").height, 20);

    // Every image the page names lies beside it, with the size the page gives.
    const QString page = QString::fromUtf8(testutil::readFile(out + "tiles.htm"));
    // Captures name, width and height. The ALT text is fixed in the pattern, so an image with any
    // other text would not be counted.
    static const QRegularExpression img("<img src=\"([^\"]*)\" width=\"(\\d+)\" height=\"(\\d+)\" alt=\"Map\">");
    int seen = 0;
    // The loop header counts the matches. Without that count a page with no images would pass, as
    // the checks inside would never run.
    for (auto it = img.globalMatch(page); it.hasNext(); ++seen) {
        const QRegularExpressionMatch m = it.next();
        // Names in the page are percent-encoded as in a link and must be decoded before they can
        // be looked up as files.
        const ops3::Identified id = ops3::identify(out + QUrl::fromPercentEncoding(m.captured(1).toUtf8()));
        EXPECT_EQ(id.format, "PNG") << qPrintable(m.captured(1));
        EXPECT_EQ(id.width, m.captured(2).toInt());
        EXPECT_EQ(id.height, m.captured(3).toInt());
    }
    EXPECT_EQ(seen, 6);
}

TEST_F(SplitDialog, EditorPictureIsSplitAsEditedAndNamedAfterTheFile)
{
    img::RgbImage edited = img::RgbImage::filled(30, 10, 200, 10, 10);
    const img::RgbImage before = edited;
    // No file of this name exists. The picture comes from memory, and the path gives the tiles
    // their name, here without an extension.
    auto d = open({folder + "never saved", &edited, 30, 10});
    EXPECT_EQ(d->previewImage(), edited); // small enough to be shown as it is
    choose(*d, 1);
    // The columns stay at their start value of 2, so 30 x 10 becomes two tiles of 15 x 10.
    d->edit("ROWS")->setText("1");
    d->edit("FOLDERNAME")->setText(out);
    click(*d, "CREATEHTML");
    click(*d, "WINCLIPBOARD");
    d->edit("FILENAME")->clear(); // not needed for the clipboard
    ok(*d);
    EXPECT_EQ(d->dialogResult(), 1);
    // The list holds the tiles alone: with the clipboard as target no page file is written.
    EXPECT_EQ(outFiles(), QStringList({"never saved_0101.bmp", "never saved_0102.bmp"}));
    int w = 0;
    int h = 0;
    QString error;
    // The picture has one colour and BMP keeps it exactly, so the tile must equal a freshly filled
    // 15 x 10 picture.
    EXPECT_EQ(CREATERGBFROMFILE(out + "never saved_0102.bmp", w, h, error), img::RgbImage::filled(15, 10, 200, 10, 10));
    EXPECT_EQ(edited, before);
    // The blank in the name becomes %20 in the code, while the file on disk keeps the blank.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("src=\"never%20saved_0101.bmp\""));
}

TEST_F(SplitDialog, LargePictureIsReducedForThePreview)
{
    const img::RgbImage big = ops3::gradient(460, 200);
    auto d = open({folder + "big.png", &big, 460, 200});
    const PREVIEWFT *preview = d->previewControl();
    // The numbers below rest on this box size, so the test stops here if it differs.
    ASSERT_EQ(preview->size(), QSize(115, 112));
    EXPECT_EQ(d->previewImage().width(), 115);
    // The width decides: 460 to 115 is a quarter, and a quarter of 200 is 50. The picture then
    // fills the box from side to side and leaves (112 - 50) / 2 = 31 pixels above it.
    EXPECT_EQ(d->previewImage().height(), 50);
    EXPECT_EQ(preview->imageOrigin(), QPoint(0, 31));
}

TEST_F(SplitDialog, UnreadableSourceHasNoPreviewAndFailsAtTheSplit)
{
    // The file exists but cannot be read as a picture, so the checks at Ok have nothing to object
    // to and the failure comes later, from the split.
    testutil::writeFile(folder + "broken.png", "not a picture");
    auto d = open({folder + "broken.png", nullptr, 0, 0});
    EXPECT_TRUE(d->previewImage().isNull());
    // Opening the dialog stays silent about the unreadable file; the preview is simply empty.
    EXPECT_TRUE(answers.messages.empty());
    choose(*d, 4);
    d->edit("FOLDERNAME")->setText(out);
    ok(*d);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "Unsufficient system memory to complete the operation");
    EXPECT_EQ(answers.messages[0].owner, nullptr);
    // The result is 1 although the split failed: once the checks have passed, the dialog closes
    // and the folder is stored whatever the split returns. The message saying that the procedure
    // finished does not appear, as the count of one shows.
    EXPECT_EQ(d->dialogResult(), 1);
    EXPECT_EQ(storedFolder(), out);
    EXPECT_TRUE(outFiles().isEmpty());
}

TEST_F(SplitDialog, CancelWritesNothing)
{
    auto d = openOnFile();
    d->edit("FOLDERNAME")->setText(out);
    d->control<QPushButton>("PBCANCEL")->click();
    // -1 tells Cancel apart from 0, a dialog still open, and 1, closed by Ok.
    EXPECT_EQ(d->dialogResult(), -1);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_TRUE(outFiles().isEmpty());
    EXPECT_EQ(storedFolder(), "");
    // The dialog object still exists here because d owns it, so this looks at the picture being
    // dropped on closing and not at destruction.
    EXPECT_TRUE(d->previewImage().isNull()); // released with the window
}

TEST_F(SplitDialog, BrowseTakesTheChosenFolder)
{
    auto d = openOnFile();
    QString caption;
    // Arranged before the click, which waits until the folder window has closed. The lambda works
    // on that window while it is open and notes its caption for the check afterwards.
    ops3::onModal<GETDIRWIN>([&](GETDIRWIN *g) {
        caption = g->caption();
        // The path is set without a final separator; the field must show out, which has one.
        g->pathLabel()->setText(folder + "out");
        g->PBOK();
    });
    d->control<QPushButton>("PBBROWSEFOLDERS")->click();
    EXPECT_EQ(caption, "Select folder to place splited images");
    EXPECT_EQ(d->edit("FOLDERNAME")->text(), out);

    // The second visit is cancelled, and the folder chosen before must survive it.
    ops3::onModal<GETDIRWIN>([](GETDIRWIN *g) { g->PBCANCEL(); });
    d->control<QPushButton>("PBBROWSEFOLDERS")->click();
    EXPECT_EQ(d->edit("FOLDERNAME")->text(), out);
}

TEST_F(SplitDialog, Layout)
{
    // Deep folders and a long file name make a path for which the label has to be shortened.
    QDir(dir.path()).mkpath("Pictures/Holidays 2001/Crete");
    const QString path = folder + "Pictures/Holidays 2001/Crete/a rather long file name of a photo.png";
    ASSERT_TRUE(SAVERGB2FILE(ops3::gradient(300, 200), 300, 200, path, 4, 0, 0, 0.0, 256));
    auto d = open({path, nullptr, 0, 0});
    EXPECT_FALSE(d->previewImage().isNull());
    // Switches the table controls on, so that the picture and the layout check see them enabled
    // and with text.
    click(*d, "CREATEHTML");
    d->edit("ALTTAG")->setText("Map of the island");
    ops3::screenshot(d.get(), "IMAGESPLITWIN");
    ops3::checkLayout(d.get(), "IMAGESPLITWIN");
    EXPECT_TRUE(d->pathLabel()->text().endsWith("photo.png"));
    // The shortened text is measured in the label's own font and must fit its width, while the
    // line above makes sure that the end of the file name is still visible.
    EXPECT_LE(d->pathLabel()->fontMetrics().horizontalAdvance(d->pathLabel()->text()), d->pathLabel()->width());
}

} // namespace
