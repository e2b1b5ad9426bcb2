// The generator window and its settings pages: defaults, checks and messages, a run from the
// window, and saved settings through a temporary system database.
#include "webtesting.h"

#include "batch/actualimagespage.h"
#include "batch/htmlwin.h"
#include "batch/navigationpage.h"
#include "batch/pagejob.h"
#include "batch/pagelocationpage.h"
#include "batch/pagepropertiespage.h"
#include "batch/sourceimagespages.h"
#include "batch/tablespage.h"
#include "batch/thumbnailspage.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/nameentry.h"
#include "foundation/shellservices.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

using namespace pagejob;
using rt::Value;

namespace {

// Looks a field up by object name anywhere below w; the result is null when no line edit has that
// name. WIDTH exists on both the thumbnails and the tables page, so callers pass the page rather
// than the window when a name is shared.
QLineEdit *edit(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(name); }
// Asks for the common base class of Qt buttons, so push buttons and checkable ones are reached by
// the same helper and can be both clicked and queried with isChecked.
QAbstractButton *button(QWidget *w, const char *name) { return w->findChild<QAbstractButton *>(name); }

// "Go!" starts the job and returns; while it runs Go and Close are off and a second Go or a
// Close does nothing. Waits for its end; false when it never ended.
bool goToEnd(HTMLWIN &win)
{
    win.PBGO();
    // A failed check ends PBGO before the job begins, and that also counts as true. The result
    // therefore says that nothing hung, not that pages were written; callers look at the recorded
    // messages and the files for that.
    if (!win.isGenerating())
        return true; // stopped by a check before it began
    EXPECT_FALSE(button(&win, "PBGO")->isEnabled());
    EXPECT_FALSE(button(&win, "PBCLOSE")->isEnabled());
    // The slots are called directly, which gets past the disabled buttons and tests the window's
    // own guard. A dialogResult still at 0 shows that the Close had no effect.
    win.PBCLOSE();
    win.PBGO();
    EXPECT_EQ(win.dialogResult(), 0);
    // qWaitFor keeps processing events while it polls, so a job driven by the event loop can
    // advance. The limit is 120000 ms, two minutes, after which ended is false.
    const bool ended = QTest::qWaitFor([&] { return !win.isGenerating(); }, 120000);
    EXPECT_TRUE(button(&win, "PBGO")->isEnabled());
    EXPECT_TRUE(button(&win, "PBCLOSE")->isEnabled());
    return ended;
}

// Fixture that records message boxes instead of showing them, so a check that would wait for a
// user can run unattended and its text can be compared afterwards.
class HtmlWinTest : public ::testing::Test {
protected:
    void SetUp() override { scoped = std::make_unique<gui::ScopedAnswerer>(&answerer); }
    // The recorded texts in the order the boxes came up, which lets a test compare the whole
    // sequence at once and so notice an extra box too.
    QStringList texts() const
    {
        QStringList out;
        for (const auto &m : answerer.messages)
            out << m.text;
        return out;
    }
    gui::RecordingAnswerer answerer;
    // Declared after answerer on purpose of order: members are destroyed in reverse, so the scope
    // holding the pointer to answerer ends while answerer still exists.
    std::unique_ptr<gui::ScopedAnswerer> scoped;
    QTemporaryDir dir;
};

TEST_F(HtmlWinTest, PagesStartFromTheirDefaults)
{
    HTMLWIN win(nullptr, nullptr);
    EXPECT_EQ(win.windowTitle(), "Generate HTML pages");
    // Each page's data is compared with the job's own default function, so a default changed on
    // one side alone fails here.
    EXPECT_TRUE(win.thumbsPage()->THUMBNAILSDATA().exactlyEquals(defaultThumbnailsData()));
    EXPECT_TRUE(win.finalPage()->FINALIMAGEDATA().exactlyEquals(defaultFinalImageData()));
    EXPECT_TRUE(win.pagesPage()->HTMLPAGESDATA().exactlyEquals(defaultHtmlPagesData()));
    EXPECT_TRUE(win.propertiesPage()->PROPERTIESDATA().exactlyEquals(defaultPropertiesData()));
    EXPECT_TRUE(win.tablesPage()->TABLEDATA().exactlyEquals(defaultTableData()));
    EXPECT_TRUE(win.navigationPage()->NAVIGATIONDATA().exactlyEquals(defaultNavigationData()));
    const QStringList captions = {"Source Images", "Thumbnails", "Actual Images", "Pages Location", "Pages Properties", "Tables", "Navigation"};
    ASSERT_EQ(win.tabs()->count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(win.tabs()->tabText(i), captions[i]);
    EXPECT_EQ(win.tabs()->currentIndex(), 0);
    EXPECT_FALSE(button(&win, "LAUNCHBROWSER")->isChecked());
    // Fields belonging to an option that is off at the start are disabled: the table WIDTH waits
    // for SPECIFYWIDTH, and PREFIX is off while SUFFIX is on.
    EXPECT_TRUE(edit(win.navigationPage(), "HOMELINK")->isEnabled());
    EXPECT_FALSE(edit(win.navigationPage(), "BUTTONIMAGE")->isEnabled());
    EXPECT_FALSE(edit(win.tablesPage(), "WIDTH")->isEnabled());
    EXPECT_TRUE(edit(win.thumbsPage(), "SUFFIX")->isEnabled());
    EXPECT_FALSE(edit(win.thumbsPage(), "PREFIX")->isEnabled());
}

TEST_F(HtmlWinTest, GoStopsAtTheFirstProblem)
{
    ASSERT_TRUE(webtest::writeImage(dir.path() + "/a.jpg", 40, 30));
    HTMLWIN win(nullptr, nullptr);
    QLineEdit *base = edit(&win, "BASEFOLDER");
    // Three runs follow, each getting one check further than the last: a folder of blanks counts
    // as undefined, then a folder that is not there, then a real one without any images.
    base->setText("   ");
    win.PBGO();
    base->setText(dir.path() + "/nowhere");
    win.PBGO();
    // Go puts a slash at the end of the folder and writes the result back into the field, even
    // when the folder turns out not to exist.
    EXPECT_EQ(base->text(), dir.path() + "/nowhere/");
    base->setText(dir.path());
    win.PBGO();
    EXPECT_EQ(texts(), QStringList({"Please define base folder", "Base folder does not exist", "Select at least one source image file"}));

    answerer.clear();
    win.sourcePage()->LOADFILES(QStringList{dir.path() + "/a.jpg"});
    // Two pages are made wrong at once. The single Thumbnails message below shows that checking
    // stops at the first bad page and does not collect the Tables problem as well.
    edit(win.thumbsPage(), "WIDTH")->setText("0");
    edit(win.tablesPage(), "TABLEROWS")->setText("x");
    win.PBGO();
    EXPECT_EQ(texts(), QStringList({"Thumbnails - Define width and height"}));
    // The checks come before any output, so a refused run leaves no thumbs folder behind.
    EXPECT_FALSE(QDir(dir.path() + "/thumbs").exists());
    // The window stays on the first tab; a failed check does not bring the page at fault to the
    // front.
    EXPECT_EQ(win.tabs()->currentIndex(), 0);
}

TEST_F(HtmlWinTest, PageChecks)
{
    // page is an index into the pages list built in the loop, not a tab number. Source Images is
    // absent from that list, so 2 means Pages Location here although its tab index is 3.
    struct Case { std::function<void(HTMLWIN &)> set; int page; QString message; };
    const QString missing = dir.path() + "/missing.png";
    // Each set function makes one change that its page must refuse. The home page case changes
    // nothing, because the navigation defaults ask for a home link and have no URL. The missing
    // logo case first loads an empty Value, after which the click on USELOGO still has to switch
    // the option on.
    const std::vector<Case> cases = {
        {[](HTMLWIN &w) { edit(w.pagesPage(), "THUMBSPAGESBASENAME")->setText("  "); }, 2, "Please define thumbnails pages, base name"},
        {[](HTMLWIN &w) { edit(w.pagesPage(), "AIPAGESBASENAME")->setText(""); }, 2, "Please define actual image page, base name"},
        {[](HTMLWIN &w) { QTest::mouseClick(button(w.propertiesPage(), "USELOGO"), Qt::LeftButton); }, 3, "Please specify an image to be used as logo"},
        {[&](HTMLWIN &w) { w.propertiesPage()->setPROPERTIESDATA(Value()); button(w.propertiesPage(), "USELOGO")->click(); edit(w.propertiesPage(), "LOGO")->setText(missing); }, 3, "Logo image file does not exist"},
        {[](HTMLWIN &w) { edit(w.tablesPage(), "TABLECOLS")->setText("0"); }, 4, "Tables - Specify number of table columns"},
        {[](HTMLWIN &w) { button(w.tablesPage(), "SPECIFYWIDTH")->click(); edit(w.tablesPage(), "WIDTH")->setText("101"); }, 4, "Tables - Table width exceeds 100%"},
        {[](HTMLWIN &) {}, 5, "Navigation - You ask to link to the home page - but you didn't specify any home URL"},
        {[](HTMLWIN &w) { button(w.navigationPage(), "NOHOMELINK")->click(); button(w.navigationPage(), "LINK2NEXTPAGEWITHBUTTON")->click(); }, 5, "Navigation - Please define the image to be used as Next Page Button"},
        {[](HTMLWIN &w) { edit(w.navigationPage(), "HOMEPAGE")->setText("http://x/"); edit(w.navigationPage(), "HOMELINK")->setText(" "); }, 5, "Navigation - Please specify the text of Home Page link"},
    };
    for (const Case &c : cases) {
        // A new window for each case keeps one case's bad value from causing the next one's
        // message; a blank thumbnails base name, for instance, would be reported before the actual
        // image base name.
        HTMLWIN win(nullptr, nullptr);
        c.set(win);
        const QList<WebSettingsPage *> pages = {win.thumbsPage(), win.finalPage(), win.pagesPage(), win.propertiesPage(), win.tablesPage(), win.navigationPage()};
        answerer.clear();
        EXPECT_FALSE(pages[c.page]->VALIDATE()) << c.message.toStdString();
        EXPECT_EQ(texts(), QStringList({c.message}));
    }
    // The counterpart to the refused cases: with the home link declined the same navigation
    // defaults pass, and the URL field is switched off.
    HTMLWIN win(nullptr, nullptr);
    button(win.navigationPage(), "NOHOMELINK")->click();
    EXPECT_TRUE(win.navigationPage()->VALIDATE());
    EXPECT_FALSE(edit(win.navigationPage(), "HOMEPAGE")->isEnabled());
}

TEST_F(HtmlWinTest, EnableRulesAndReadBack)
{
    HTMLWIN win(nullptr, nullptr);
    QTest::mouseClick(button(win.pagesPage(), "USEIMAGENAME"), Qt::LeftButton);
    EXPECT_FALSE(edit(win.pagesPage(), "AIPAGESBASENAME")->isEnabled());
    EXPECT_TRUE(win.pagesPage()->VALIDATE());
    // Blanks around the folder name are cut when the page is read, so "  web  " comes back as
    // "web".
    edit(win.pagesPage(), "THUMBSPAGESFOLDER")->setText("  web  ");
    EXPECT_EQ(win.pagesPage()->HTMLPAGESDATA().at(PThumbFolder).toString(), "web");
    // The array is filled by position and its last entry is the overwrite rule. A rule of 0 leaves
    // the ask choice unchecked and reads back as 0 rather than turning into another rule.
    win.pagesPage()->setHTMLPAGESDATA(Value::array({"", "T", true, "", false, "I", true, 0}));
    EXPECT_FALSE(button(win.pagesPage(), "PAGESOVERASK")->isChecked());
    EXPECT_EQ(win.pagesPage()->HTMLPAGESDATA().at(POverwrite).toInt(), 0);

    // This click turns the option off, as FCreate shows below. Adding is disabled with it, while
    // the file name caption can still be chosen.
    QTest::mouseClick(button(win.finalPage(), "CREATEORIGINALPAGES"), Qt::LeftButton);
    EXPECT_FALSE(button(win.finalPage(), "PBADD")->isEnabled());
    EXPECT_TRUE(button(win.finalPage(), "FILENAME")->isEnabled());
    EXPECT_FALSE(win.finalPage()->FINALIMAGEDATA().at(FCreate).toBool());

    auto *quality = edit(win.thumbsPage(), "JPGQUALITY");
    // The field is emptied first so that the typed digits stand alone. Typing 250 ends as 100 in
    // the field itself, without any call to VALIDATE.
    quality->clear();
    QTest::keyClicks(quality, "250");
    EXPECT_EQ(quality->text(), "100");
    auto *types = win.thumbsPage()->findChild<QComboBox *>("RESTYPE");
    types->setCurrentIndex(1);
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // sent by hand to reach a handler that listens to it.
    emit types->activated(1);
    EXPECT_FALSE(edit(win.thumbsPage(), "HEIGHT")->isEnabled());

    // One colour answer is queued for two clicks. The first click takes it; the second finds none,
    // which counts as a cancel, and the earlier colour has to stay.
    answerer.colorAnswers.push_back(QColor(1, 2, 3));
    QTest::mouseClick(button(win.tablesPage(), "PBCHANGEBORDERCOLOR"), Qt::LeftButton);
    EXPECT_TRUE(win.tablesPage()->TABLEDATA().at(TbBorderColor).exactlyEquals(colorTriple(1, 2, 3)));
    QTest::mouseClick(button(win.tablesPage(), "PBCHANGEBORDERCOLOR"), Qt::LeftButton); // cancelled
    EXPECT_TRUE(win.tablesPage()->TABLEDATA().at(TbBorderColor).exactlyEquals(colorTriple(1, 2, 3)));

    QTest::mouseClick(button(win.propertiesPage(), "PBREMOVEKEYWORD"), Qt::LeftButton);
    EXPECT_EQ(texts().last(), "Select at least one keyword to remove");
}

TEST_F(HtmlWinTest, GoWritesTheSite)
{
    QDir().mkpath(dir.path() + "/src");
    QDir().mkpath(dir.path() + "/site");
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        files << dir.path() + QString("/src/p%1.jpg").arg(i);
        ASSERT_TRUE(webtest::writeImage(files.last(), 120, 90, i + 1));
    }
    HTMLWIN win(nullptr, &files);
    edit(&win, "BASEFOLDER")->setText(dir.path() + "/site");
    // Without this the navigation check would stop the run, since the default asks for a home link
    // and no URL is set.
    button(win.navigationPage(), "NOHOMELINK")->click();
    // The literal is gal\lery with one backslash. The run drops it and writes to gallery, while
    // the field keeps the text as typed.
    edit(win.pagesPage(), "THUMBSPAGESFOLDER")->setText("gal\\lery");
    ASSERT_TRUE(goToEnd(win));
    // goToEnd also returns true when a check refused the job, so the absence of messages is what
    // shows that the run went through.
    EXPECT_TRUE(answerer.messages.empty()) << texts().join("; ").toStdString();
    const QString site = dir.path() + "/site/";
    EXPECT_TRUE(QFile::exists(site + "gallery/THUMB0001.htm"));
    EXPECT_TRUE(QFile::exists(site + "gallery/masteridx.htm"));
    EXPECT_TRUE(QFile::exists(site + "IMAG0003.htm"));
    // This page lies in gallery while the image pages are in the base folder, so its links have to
    // climb out of the subfolder to resolve.
    EXPECT_EQ(webtest::brokenLinks(site + "gallery/THUMB0001.htm"), QStringList());
    EXPECT_EQ(webtest::brokenLinks(site + "IMAG0002.htm"), QStringList());
    EXPECT_EQ(edit(win.pagesPage(), "THUMBSPAGESFOLDER")->text(), "gal\\lery");
}

TEST_F(HtmlWinTest, SettingsRoundTripThroughTheSystemDatabase)
{
    LUMETRASYSSERVER server(dir.path());
    ASSERT_TRUE(server.ISVALID());
    // The window finds the database through this global pointer and not through its constructor.
    // The server is a local object, so the pointer is set back to null before the test ends.
    setSystemDatabase(&server);
    {
        HTMLWIN win(nullptr, nullptr);
        edit(&win, "BASEFOLDER")->setText(" /some/base ");
        edit(win.propertiesPage(), "TITLE")->setText("Saved");
        edit(win.tablesPage(), "TABLECOLS")->setText("5");
        button(win.navigationPage(), "NOHOMELINK")->click();
        // PBSAVE opens a modal prompt and does not return until that closes. The timer is queued
        // beforehand and fires inside the prompt's event loop, where it finds the prompt and
        // presses OK; without it the test would wait forever.
        QTimer::singleShot(0, [] {
            auto *prompt = qobject_cast<GETNAMEWIN *>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->windowTitle(), "Settings Description ...");
            prompt->PBOK();
        });
        win.PBSAVE();
    }
    const Value all = server.GETALLHTMLDESC();
    ASSERT_EQ(all.size(), 1);
    // OK was pressed with no text entered, so the fixed description is stored. An entry holds the
    // description first and then the key that GETINFO takes.
    EXPECT_EQ(all.at(0).at(0).toString(), "No description entered");
    const Value record = server.GETINFO(all.at(0).at(1).toString());
    // Seven parts: the base folder at 0, stored without its surrounding blanks, and then page
    // settings, with navigation at 6.
    ASSERT_EQ(record.size(), 7);
    EXPECT_EQ(record.at(0).toString(), "/some/base");

    // A second window starts from the defaults, so the values found in it can only have come from
    // the record.
    HTMLWIN loaded(nullptr, nullptr);
    loaded.takeSettings(record);
    EXPECT_EQ(edit(&loaded, "BASEFOLDER")->text(), "/some/base");
    EXPECT_EQ(loaded.propertiesPage()->PROPERTIESDATA().at(PrTitle).toString(), "Saved");
    EXPECT_EQ(loaded.tablesPage()->TABLEDATA().at(TbCols).toInt(), 5);
    EXPECT_TRUE(loaded.navigationPage()->NAVIGATIONDATA().exactlyEquals(record.at(6)));
    setSystemDatabase(nullptr);
}

// Types text as keys. QTest::keyClicks narrows each character to Latin-1 and would drop the
// others (an en dash arrives as nothing), so those go as key events carrying their text, one
// event per character (a surrogate pair together), as a keyboard layout or an input method
// delivers them.
void typeInto(QWidget *widget, const QString &typed)
{
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // A high surrogate takes the next unit with it, unless it is the last unit. For U+1F30A
        // length is 2, and i moves on by one here and one more in the loop header, so the low half
        // is not sent again.
        const qsizetype length = typed.at(i).isHighSurrogate() && i + 1 < typed.size() ? 2 : 1;
        const QString character = typed.mid(i, length);
        if (typed.at(i).unicode() < 0x80)
            QTest::keyClicks(widget, character);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, character, Qt::NoModifier);
        i += length - 1;
    }
}

// The text of the page's first element of that tag, markup and character references resolved.
QString shownText(const QString &page, const QString &tag)
{
    // The search leaves out the closing bracket so that tags with attributes match too, such as
    // the centred p; the text then starts after the next '>'.
    const qsizetype open = page.indexOf("<" + tag);
    const qsizetype start = page.indexOf('>', open) + 1;
    const qsizetype end = page.indexOf("</" + tag + ">", start);
    // A page lacking the opening or closing tag gives an empty string, so a comparison with the
    // expected title fails instead of reading a wrong range.
    if (open < 0 || end < 0)
        return QString();
    return QTextDocumentFragment::fromHtml(page.mid(start, end - start)).toPlainText();
}

// A title typed into the properties page, stored as saved settings, loaded again and run,
// reaches every page's title and heading with each character whole.
TEST_F(HtmlWinTest, TypedTitleReachesEveryPageWhole)
{
    // One title with the different kinds of character: plain ASCII, an ampersand that HTML must
    // escape, Latin-1 letters, a dash and a euro sign beyond Latin-1, and a symbol that needs a
    // surrogate pair.
    const QString title = QString::fromUtf8("Urlaub 2024 \u2013 Sylt & F\u00f6hr \u00df\u20ac\U0001F30A");
    QDir().mkpath(dir.path() + "/src");
    QDir().mkpath(dir.path() + "/site");
    QStringList files;
    for (int i = 0; i < 4; ++i) {
        files << dir.path() + QString("/src/p%1.jpg").arg(i);
        ASSERT_TRUE(webtest::writeImage(files.last(), 60, 40, i + 1));
    }
    LUMETRASYSSERVER server(dir.path());
    ASSERT_TRUE(server.ISVALID());
    setSystemDatabase(&server);
    {
        HTMLWIN win(nullptr, &files);
        // The window is shown and tab 4, Pages Properties, brought forward so that the title field
        // is visible and can take the focus before keys are sent to it.
        win.showModeless();
        win.tabs()->setCurrentIndex(4);
        QLineEdit *titleEdit = edit(win.propertiesPage(), "TITLE");
        titleEdit->setFocus();
        typeInto(titleEdit, title);
        EXPECT_EQ(titleEdit->text(), title);
        edit(&win, "BASEFOLDER")->setText(dir.path() + "/site");
        QTimer::singleShot(0, [] {
            if (auto *prompt = qobject_cast<GETNAMEWIN *>(QApplication::activeModalWidget()))
                prompt->PBOK();
        });
        win.PBSAVE();
        win.closeWith(-1);
    }
    const Value all = server.GETALLHTMLDESC();
    ASSERT_EQ(all.size(), 1);
    HTMLWIN loaded(nullptr, &files);
    loaded.takeSettings(server.GETINFO(all.at(0).at(1).toString()));
    // The record has been read by now, so the run goes ahead with no system database set.
    setSystemDatabase(nullptr);
    EXPECT_EQ(edit(loaded.propertiesPage(), "TITLE")->text(), title);
    // One row of two columns gives two images a page, so the four images fill two thumbnail pages.
    edit(loaded.tablesPage(), "TABLEROWS")->setText("1");
    edit(loaded.tablesPage(), "TABLECOLS")->setText("2");
    // The settings were saved while a home link was asked for without a URL. Saving accepts that,
    // but Go would refuse it, so the link is declined here.
    button(loaded.navigationPage(), "NOHOMELINK")->click();
    ASSERT_TRUE(goToEnd(loaded));
    EXPECT_TRUE(answerer.messages.empty()) << texts().join("; ").toStdString();

    const QString site = dir.path() + "/site/";
    // Two images a page: the fourth image's page belongs to the second thumbnail page.
    const std::vector<std::pair<QString, QString>> pages = {
        {"THUMB0001.htm", "1"}, {"THUMB0002.htm", "2"}, {"IMAG0001.htm", "1"}, {"IMAG0004.htm", "2"}};
    for (const auto &[name, pageNumber] : pages) {
        SCOPED_TRACE(name.toStdString());
        const QString text = webtest::readText(site + name);
        EXPECT_EQ(shownText(text, "title"), title + " Page " + pageNumber);
        // Thumbnail pages repeat the title in their first paragraph; on image pages the paragraph
        // holds the picture, so there is no heading to compare.
        if (name.startsWith("THUMB")) {
            EXPECT_EQ(shownText(text, "p"), title + " Page " + pageNumber);
        }
    }
}

TEST_F(HtmlWinTest, Screenshots)
{
    // The variable only decides whether pictures are saved. Without it each tab is still shown,
    // grabbed and checked.
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    HTMLWIN win(nullptr, nullptr);
    win.showModeless();
    for (int i = 0; i < win.tabs()->count(); ++i) {
        win.tabs()->setCurrentIndex(i);
        // Lets the pending layout and paint events of the tab change run before the window is
        // grabbed.
        QApplication::processEvents();
        const QImage shot = win.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        if (!folder.isEmpty())
            shot.save(folder + QString("/HTMLWIN-%1.png").arg(i));
    }
    win.closeWith(-1);
}

} // namespace
