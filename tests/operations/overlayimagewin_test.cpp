/*
 * Drives the overlay dialog through its controls and checks what OK, Cancel and Escape hand back.
 * Most tests use a fixture that opens the dialog modeless, so the test itself can click, type and
 * look at it in between; the last test runs it modally. Message boxes, colour choices and file
 * choices go to a recording answerer, which takes queued answers and keeps each request for
 * inspection. Results are read after OK, because until then the dialog's properties have their
 * zero or empty values.
 */
#include "operations/overlayimagewin.h"

#include "platform/gui/colorswatch.h"
#include "platform/gui/uiseam.h"
#include "platform/system/filenames.h"

#include "ops1testing.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Gives each test a fresh dialog, already shown, with its own answerer. The member order matters:
// the answerer is installed before the dialog is built and removed after the dialog is destroyed.
class OverlayImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so no test works on a
        // dialog that did not load.
        ASSERT_TRUE(d.loaded());
        d.showModeless();
    }
    // Also runs after tests that already ended the dialog with OK.
    void TearDown() override { d.closeWith(-1); }

    void click(const char *name) { QTest::mouseClick(d.control<QAbstractButton>(name), Qt::LeftButton); }
    // The edit starts with "100", so it is cleared first; otherwise the keys would be added to
    // that text.
    void typeOpacity(const char *text)
    {
        d.opacityEdit()->clear();
        QTest::keyClicks(d.opacityEdit(), text);
    }
    // OK insists on an existing file, so tests about other values go through here. The assertion
    // ends this helper alone, not the test calling it.
    void okWithFile()
    {
        d.fileEdit()->setText(ops1::existingFile());
        click("PBOK");
        ASSERT_EQ(d.dialogResult(), 1);
    }

    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope{&answers};
    OVERLAYIMAGEWIN d{nullptr};
};

TEST_F(OverlayImage, ControlsAndCaptions)
{
    EXPECT_EQ(d.caption(), "Overlay Image");
    struct Text { const char *control; const char *text; };
    const Text texts[] = {
        {"FIXEDTEXT6", "Overlay Image File: "}, {"FIXEDTEXT13", "Top :"},  {"FIXEDTEXT14", "Left :"},
        {"FIXEDTEXT15", "Bottom :"},            {"FIXEDTEXT16", "Right :"}, {"FIXEDTEXT7", "Opacity:"},
        {"FIXEDTEXT9", "0"},                    {"FIXEDTEXT10", "100"},     {"FIXEDTEXT8", "Transparent Color:"},
    };
    for (const Text &t : texts) {
        // Checked for null first, so a renamed control fails with its name instead of crashing the
        // next line.
        ASSERT_NE(d.control<QLabel>(t.control), nullptr) << t.control;
        EXPECT_EQ(d.control<QLabel>(t.control)->text(), t.text) << t.control;
    }
    const Text buttons[] = {{"PBBROWSE", "..."}, {"TRANS", "Transparent Overlay"}, {"PBCHANGE", "Change"},
                            {"PBOK", "Ok"},      {"PBCANCEL", "Cancel"}};
    for (const Text &t : buttons) {
        ASSERT_NE(d.control<QAbstractButton>(t.control), nullptr) << t.control;
        EXPECT_EQ(d.control<QAbstractButton>(t.control)->text(), t.text) << t.control;
    }
    EXPECT_EQ(d.control<QGroupBox>("GROUPBOX1")->title(), "Position");
    EXPECT_EQ(d.control<QGroupBox>("GROUPBOX2")->title(), "Margins");
    EXPECT_EQ(d.opacitySlider()->minimum(), 0);
    EXPECT_EQ(d.opacitySlider()->maximum(), 100);
    // The slider's end labels stand under its ends.
    const QRect slider(d.opacitySlider()->mapTo(&d, QPoint(0, 0)), d.opacitySlider()->size());
    const QRect low(d.control<QLabel>("FIXEDTEXT9")->mapTo(&d, QPoint(0, 0)), d.control<QLabel>("FIXEDTEXT9")->size());
    const QRect high(d.control<QLabel>("FIXEDTEXT10")->mapTo(&d, QPoint(0, 0)), d.control<QLabel>("FIXEDTEXT10")->size());
    // All three rectangles are in dialog coordinates. The labels must start no higher than the
    // slider's bottom edge, and their outer edges may be off by up to 8 pixels.
    EXPECT_GE(low.top(), slider.bottom());
    EXPECT_LE(qAbs(low.left() - slider.left()), 8);
    EXPECT_LE(qAbs(high.right() - slider.right()), 8);
    ops1::checkLayout(&d, "OVERLAYIMAGEWIN");
}

// Transparency starts switched off, and the swatch and its button are disabled along with it,
// though a colour is already set.
TEST_F(OverlayImage, StartState)
{
    EXPECT_TRUE(d.fileEdit()->text().isEmpty());
    EXPECT_EQ(d.opacityEdit()->text(), "100");
    EXPECT_EQ(d.opacitySlider()->value(), 100);
    EXPECT_FALSE(d.transparentBox()->isChecked());
    EXPECT_FALSE(d.colorSwatch()->isEnabled());
    EXPECT_FALSE(d.control<QPushButton>("PBCHANGE")->isEnabled());
    EXPECT_EQ(d.colorSwatch()->color(), QColor(255, 255, 255));
}

TEST_F(OverlayImage, OkAtOnceGivesTheDefaults)
{
    okWithFile();
    EXPECT_EQ(d.OVERLAYFILE(), ops1::existingFile());
    // 8 is the position the dialog starts with; choosing PBBL in the modal test gives 7.
    EXPECT_EQ(d.IMAGEALIGN(), 8);
    EXPECT_EQ(d.LEFT(), 10);
    EXPECT_EQ(d.TOP(), 10);
    EXPECT_EQ(d.RIGHT(), 10);
    EXPECT_EQ(d.BOTTOM(), 10);
    EXPECT_FALSE(d.TRANSPARENT());
    // White as one number: 255 + 256 * 255 + 65536 * 255. It is handed back even though
    // transparency is off.
    EXPECT_EQ(d.TRANSPARENTCOLOR(), 16777215);
    EXPECT_DOUBLE_EQ(d.OPACITY(), 1.0);
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(OverlayImage, OkWithoutAnExistingFileKeepsTheDialogOpen)
{
    QTemporaryDir folder;
    // No path, a path to nothing, and a folder, which exists but is not a file. Each has to bring
    // up the same message.
    const QString cases[] = {QString(), folder.path() + "/missing.jpg", folder.path()};
    for (const QString &path : cases) {
        // Forgets the message of the previous path, so the count of one below belongs to this
        // pass.
        answers.clear();
        d.fileEdit()->setText(path);
        d.opacityEdit()->setText("40");
        click("PBOK");
        ASSERT_EQ(answers.messages.size(), 1u) << qPrintable(path);
        EXPECT_EQ(answers.messages[0].text, "Please define the overlay image file");
        EXPECT_EQ(answers.messages[0].caption, "Error");
        EXPECT_EQ(answers.messages[0].icon, gui::MsgIcon::Error);
        EXPECT_EQ(answers.messages[0].owner, &d);
        // 0 means no result yet: the dialog is still waiting, with the user's entries untouched.
        EXPECT_EQ(d.dialogResult(), 0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.fileEdit()->text(), path);
        EXPECT_EQ(d.opacityEdit()->text(), "40");
        // The edit says 40, which an accepted OK would return as 0.4. The file is checked before
        // any value is taken over.
        EXPECT_DOUBLE_EQ(d.OPACITY(), 0.0); // nothing read
    }
}

// The byte 0xE9 followed by "." is not valid UTF-8, so an ordinary conversion to QString would
// lose it and the file would no longer be found.
TEST_F(OverlayImage, OkTakesAFileWhoseNameIsNotUtf8)
{
    QTemporaryDir folder;
    QFile picture(ops1::existingFile());
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    const QByteArray bytes = picture.readAll();
    // Named by its Latin-1 bytes, as a disc from another system brings it.
    const QByteArray raw = QFile::encodeName(folder.path()) + "/over\xe9.png";
    // Created through the system call so that the name reaches the disc byte for byte, with no
    // conversion by Qt.
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
    ::close(fd);
    // This form of the name has to survive the dialog unchanged and still lead to the file when OK
    // checks it.
    const QString path = sys::fileNameFromNative(raw);
    d.fileEdit()->setText(path);
    click("PBOK");
    // The text is fetched only if there is a message, as indexing the empty list would be invalid.
    EXPECT_TRUE(answers.messages.empty()) << qPrintable(answers.messages.empty() ? QString() : answers.messages[0].text);
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_EQ(d.OVERLAYFILE(), path);
}

// The first loop types into one dialog and compares edit and slider; the second repeats the rows
// with OK to compare the result.
TEST_F(OverlayImage, OpacityEditFollowsTypingAndGivesHundredths)
{
    struct Case { const char *typed; const char *text; int slider; double opacity; };
    // "250" passes through "2" and "25" and is cut to "100" by its last key; "1000" is still
    // allowed at "100" and cut one key later. Empty text stays empty but counts as 0 for both
    // slider and result. The result is the number divided by 100, so "5" gives 0.05.
    const Case cases[] = {
        {"250", "100", 100, 1.0}, {"55", "55", 55, 0.55}, {"", "", 0, 0.0},
        {"5", "5", 5, 0.05},      {"0", "0", 0, 0.0},    {"1000", "100", 100, 1.0},
    };
    for (const Case &c : cases) {
        typeOpacity(c.typed);
        EXPECT_EQ(d.opacityEdit()->text(), c.text) << c.typed;
        EXPECT_EQ(d.opacitySlider()->value(), c.slider) << c.typed;
    }
    for (const Case &c : cases) {
        // OK ends a dialog, so each row needs one of its own.
        OVERLAYIMAGEWIN again(nullptr);
        again.showModeless();
        again.opacityEdit()->clear();
        QTest::keyClicks(again.opacityEdit(), c.typed);
        again.fileEdit()->setText(ops1::existingFile());
        QTest::mouseClick(again.control<QPushButton>("PBOK"), Qt::LeftButton);
        ASSERT_EQ(again.dialogResult(), 1) << c.typed;
        EXPECT_DOUBLE_EQ(again.OPACITY(), c.opacity) << c.typed;
    }
}

TEST_F(OverlayImage, SliderWritesTheEdit)
{
    d.opacitySlider()->setSliderPosition(37); // as a drag does
    EXPECT_EQ(d.opacityEdit()->text(), "37");
    // One arrow key moves the slider by a single step, from 37 to 36, and the edit has to follow
    // the keyboard as it follows a drag.
    QTest::keyClick(d.opacitySlider(), Qt::Key_Left);
    EXPECT_EQ(d.opacityEdit()->text(), "36");
    okWithFile();
    EXPECT_DOUBLE_EQ(d.OPACITY(), 0.36);
}

TEST_F(OverlayImage, TransparentColourIsKeptWhenTheBoxIsUnchecked)
{
    click("TRANS");
    EXPECT_TRUE(d.colorSwatch()->isEnabled());
    EXPECT_TRUE(d.control<QPushButton>("PBCHANGE")->isEnabled());

    // The answer is queued before the click, because the dialog asks for it while the click is
    // being handled.
    answers.colorAnswers.push_back(QColor(10, 20, 30));
    click("PBCHANGE");
    ASSERT_EQ(answers.colors.size(), 1u);
    // The chooser opens with the swatch's present colour: white now, and the colour just picked on
    // the second request.
    EXPECT_EQ(answers.colors[0].initial, QColor(255, 255, 255));
    EXPECT_EQ(d.colorSwatch()->color(), QColor(10, 20, 30));

    // A cancelled choice must leave the swatch as it was.
    answers.colorAnswers.push_back(std::nullopt); // cancelled
    click("PBCHANGE");
    ASSERT_EQ(answers.colors.size(), 2u);
    EXPECT_EQ(answers.colors[1].initial, QColor(10, 20, 30));
    EXPECT_EQ(d.colorSwatch()->color(), QColor(10, 20, 30));

    click("TRANS");
    EXPECT_FALSE(d.colorSwatch()->isEnabled());
    EXPECT_FALSE(d.control<QPushButton>("PBCHANGE")->isEnabled());
    // Unchecking the box disables the swatch without resetting its colour.
    EXPECT_EQ(d.colorSwatch()->color(), QColor(10, 20, 30));
    okWithFile();
    EXPECT_FALSE(d.TRANSPARENT());
    // Red counts once, green 256 times and blue 65536 times: 10 + 5120 + 1966080 = 1971210.
    EXPECT_EQ(d.TRANSPARENTCOLOR(), 10 + 256 * 20 + 65536 * 30);
}

TEST_F(OverlayImage, CheckedTransparencyComesBack)
{
    click("TRANS");
    okWithFile();
    EXPECT_TRUE(d.TRANSPARENT());
    EXPECT_EQ(d.TRANSPARENTCOLOR(), 16777215);
}

TEST_F(OverlayImage, BrowseFillsThePathAndCancelKeepsIt)
{
    const QString chosen = QDir::toNativeSeparators(ops1::existingFile());
    answers.fileAnswers.push_back({chosen});
    click("PBBROWSE");
    ASSERT_EQ(answers.files.size(), 1u);
    // Refers to an element of the recorded list; the second browse below adds to that list, so r
    // should not be read after it.
    const gui::FileDialogRequest &r = answers.files[0];
    EXPECT_EQ(r.caption, "Select an image file to overlay ...");
    EXPECT_EQ(r.kind, gui::FileDialogKind::Open);
    EXPECT_EQ(r.owner, &d);
    EXPECT_EQ(r.filterIndex, 0);
    const QStringList filters = {"JPEG (*.jpg)", "GIF (*.gif)", "PNG (*.png)", "TGA (*.tga)",
                                 "TIFF (*.tif)", "PCX (*.pcx)", "BMP (*.bmp)", "AVI (*.avi)",
                                 "EMF (*.emf)",  "WMF (*.wmf)", "All Files (*.*)"};
    // The comparison covers the order of the filters as well as their texts.
    EXPECT_EQ(r.filters, filters);
    EXPECT_EQ(d.fileEdit()->text(), chosen);

    click("PBBROWSE"); // no answer queued: cancelled
    EXPECT_EQ(answers.files.size(), 2u);
    EXPECT_EQ(d.fileEdit()->text(), chosen);
    okWithFile();
}

// The file holds plain text, so OK must ask whether it exists and not whether it can be read as a
// picture. The path is typed key by key here, where other tests set it directly.
TEST_F(OverlayImage, AnExistingFileThatIsNoImageIsAccepted)
{
    QTest::keyClicks(d.fileEdit(), ops1::existingFile());
    click("PBOK");
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_EQ(d.OVERLAYFILE(), ops1::existingFile());
}

TEST(OverlayImageModal, OkHandsBackAndCancelHandsNothing)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    {
        OVERLAYIMAGEWIN d(nullptr);
        // Registered before showModal(), which does not return until the dialog ends; the action
        // therefore has to finish with OK or a cancel.
        ops1::onModal<OVERLAYIMAGEWIN>([](OVERLAYIMAGEWIN *w) {
            w->fileEdit()->setText(ops1::existingFile());
            QTest::mouseClick(w->control<QPushButton>("PBBL"), Qt::LeftButton);
            w->marginEdit("LEFT")->setText("7");
            QTest::mouseClick(w->control<QPushButton>("PBOK"), Qt::LeftButton);
        });
        EXPECT_EQ(d.showModal(), 1);
        EXPECT_EQ(d.OVERLAYFILE(), ops1::existingFile());
        EXPECT_EQ(d.IMAGEALIGN(), 7);
        EXPECT_EQ(d.LEFT(), 7);
    }
    // The Cancel button and the Escape key must have the same effect: result -1 and nothing handed
    // back.
    for (bool escape : {false, true}) {
        OVERLAYIMAGEWIN d(nullptr);
        ops1::onModal<OVERLAYIMAGEWIN>([escape](OVERLAYIMAGEWIN *w) {
            w->fileEdit()->setText(ops1::existingFile());
            w->marginEdit("BOTTOM")->setText("99");
            if (escape)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                QTest::mouseClick(w->control<QPushButton>("PBCANCEL"), Qt::LeftButton);
        });
        EXPECT_EQ(d.showModal(), -1) << escape;
        EXPECT_TRUE(d.OVERLAYFILE().isEmpty());
        // Neither the typed 99 nor the default 10 shown at the start: margins are stored on OK, so
        // this one is still 0.
        EXPECT_EQ(d.BOTTOM(), 0);
        EXPECT_DOUBLE_EQ(d.OPACITY(), 0.0);
    }
    // A new opening starts from the defaults again.
    OVERLAYIMAGEWIN fresh(nullptr);
    // The 99 typed into the cancelled dialogs must not carry over into a new one.
    EXPECT_EQ(fresh.marginEdit("BOTTOM")->text(), "10");
    EXPECT_TRUE(fresh.fileEdit()->text().isEmpty());
    EXPECT_TRUE(answers.messages.empty());
}

} // namespace
