// The search criteria pages: their controls and texts, defaults, what each property hands over,
// and the keyword list's buttons.
#include "archivefixture.h"
#include "generatedarchive.h"

#include "archives/findinarchivewin.h"
#include "archives/searchpages.h"
#include "explorer/datefield.h"
#include "platform/gui/listbox.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/uiseam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// These tests drive the search window and its four criteria pages through their controls, then
// read the result from the page properties or from the window's criteria(). The pages trim the
// typed texts, while changing to upper case happens later, when criteria() gathers the values.
// Expected captions are checked through textOf, which finds a control by name on a given page.
// Prompts and warnings are handled by a recording answerer or by a callback set up before the call
// that opens the prompt.
QString textOf(const gui::Dialog *page, const char *name)
{
    // QAbstractButton covers push buttons, check boxes and radio buttons alike; labels and group
    // boxes share no text getter with it, so they are tried in turn.
    if (auto *b = page->control<QAbstractButton>(name))
        return b->text();
    if (auto *l = page->control<QLabel>(name))
        return l->text();
    if (auto *g = page->control<QGroupBox>(name))
        return g->title();
    // An absent control yields a text that no expected caption equals, so the comparison fails
    // instead of dereferencing null.
    return "<missing>";
}

TEST(SearchPages, ControlsTextsAndDefaults)
{
    FINDINARCHIVEWIN window(nullptr, nullptr);
    EXPECT_EQ(window.caption(), "Search the archive ...");
    gui::TabControl *tabs = window.tabs();
    // This is fatal because the loop below asks for the texts of four tabs.
    ASSERT_EQ(tabs->count(), 4);
    const char *captions[] = {"General", "Image Format", "Keywords", "Comments"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs->tabText(i), captions[i]);
    EXPECT_EQ(tabs->currentIndex(), 0);

    // The page is part of the key because control names repeat: FIXEDTEXT7 is "Before:" on the
    // general page and "Preview" on the window itself.
    struct Text { const gui::Dialog *page; const char *control; const char *text; };
    const Text texts[] = {
        {window.generalPage(), "GROUPBOX1", "Look in Media Type"}, {window.generalPage(), "FIXEDDISKS", "Fixed Disks"},
        {window.generalPage(), "NETWORKDISKS", "Network Disks"}, {window.generalPage(), "CD", "CDs"},
        {window.generalPage(), "REMOVABLEDISKS", "Removable Disks"}, {window.generalPage(), "GROUPBOX4", "FileName"},
        {window.generalPage(), "FIXEDTEXT2", "Include Patern:"}, {window.generalPage(), "FIXEDTEXT3", "Exclude Patern:"},
        {window.generalPage(), "GROUPBOX6", "Last Modified"}, {window.generalPage(), "FIXEDTEXT6", "After:"},
        {window.generalPage(), "FIXEDTEXT7", "Before:"}, {window.generalPage(), "GROUPBOX5", "File Size (kb)"},
        {window.generalPage(), "FIXEDTEXT4", "Greater than:"}, {window.generalPage(), "FIXEDTEXT5", "Less than:"},
        {window.formatPage(), "BMP", "*.bmp: Windows Bitmap"}, {window.formatPage(), "EMF", "*.emf: Windows enhaced metafile"},
        {window.formatPage(), "GIF", "*.gif: CompuServe GIF"}, {window.formatPage(), "JPG", "*.jpg: JPEG Compressed"},
        {window.formatPage(), "PCX", "*.pcx: Zsoft Paintbrush"}, {window.formatPage(), "PNG", "*.png: PiNG"},
        {window.formatPage(), "TGA", "*.tga: Targa True Vision"}, {window.formatPage(), "TIF", "*.tif: Tagget Image Format"},
        {window.formatPage(), "WMF", "*.wmf: Windows Metafile"},
        {window.keywordsPage(), "PBADDKEYWORD", "Add"}, {window.keywordsPage(), "PBREMOVEKEYWORD", "Remove"},
        {window.keywordsPage(), "RADIOBUTTONGROUP1", "Search for: "}, {window.keywordsPage(), "ONE", "At least one"},
        {window.keywordsPage(), "ALL", "All"}, {window.keywordsPage(), "RADIOBUTTONGROUP2", "Match: "},
        {window.keywordsPage(), "EXACT", "Exact"}, {window.keywordsPage(), "PARTIAL", "Partial"},
        {window.keywordsPage(), "CASESENSITIVE", "Case Sensitive"},
        {window.commentsPage(), "FIXEDTEXT1", "Included in comments:"},
        {window.commentsPage(), "FIXEDTEXT2", "Excluded from comments:"},
        {window.commentsPage(), "CASESENSITIVE", "Case Sensitive Search"},
        {&window, "PBFIND", "Find"}, {&window, "PBCANCEL", "Close"}, {&window, "FIXEDTEXT10", "Searched:"},
        {&window, "FIXEDTEXT11", "Found:"}, {&window, "FIXEDTEXT7", "Preview"},
    };
    // The control name is added to the failure output, as the loop would otherwise not show which
    // entry differed.
    for (const Text &t : texts)
        EXPECT_EQ(textOf(t.page, t.control), t.text) << t.control;

    // An untouched window does not narrow the search by media or format: all four media codes and
    // all format names are handed over. Empty texts, invalid dates and zero sizes are what the
    // properties return for blank limits.
    EXPECT_EQ(window.generalPage()->AMEDIATYPES(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(window.generalPage()->INCLUDEINFILE(), "");
    EXPECT_EQ(window.generalPage()->EXCLUDEFROMFILE(), "");
    EXPECT_FALSE(window.generalPage()->MODIFIEDAFTER().isValid());
    EXPECT_FALSE(window.generalPage()->MODIFIEDBEFORE().isValid());
    EXPECT_EQ(window.generalPage()->SIZEGREATER(), 0);
    EXPECT_EQ(window.generalPage()->SIZELESS(), 0);
    EXPECT_EQ(window.formatPage()->IMAGETYPES(), FINDIMAGEFORMATWIN::formatNames());
    EXPECT_TRUE(window.keywordsPage()->KEYWORDS().isEmpty());
    EXPECT_FALSE(window.keywordsPage()->ALL());
    EXPECT_FALSE(window.keywordsPage()->EXACTMATCH());
    EXPECT_FALSE(window.keywordsPage()->CASESENSITIVE());
    EXPECT_EQ(window.commentsPage()->INCLUDEINCOMMENTS(), "");
    EXPECT_EQ(window.commentsPage()->EXCLUDEFROMCOMMENTS(), "");
    EXPECT_FALSE(window.commentsPage()->CASESENSITIVE());

    window.showModeless();
    archivefixture::grab(&window, "FINDINARCHIVEWIN_general");
    // Page 0 was grabbed above while it was current, so the loop starts at 1.
    for (int i = 1; i < 4; ++i) {
        tabs->setCurrentIndex(i);
        archivefixture::grab(&window, QString("FINDINARCHIVEWIN_page%1").arg(i));
    }
}

TEST(SearchPages, PropertiesHandOverTheEntries)
{
    FINDINARCHIVEWIN window(nullptr, nullptr);
    GENERALFINDWIN *g = window.generalPage();
    // With these two boxes cleared, fixed disks and CDs remain, which are handed over as the codes
    // 1 and 3.
    g->control<QCheckBox>("NETWORKDISKS")->setChecked(false);
    g->control<QCheckBox>("REMOVABLEDISKS")->setChecked(false);
    EXPECT_EQ(g->AMEDIATYPES(), QStringList({"1", "3"}));
    // Clearing the rest must give an empty list, not fall back to all media.
    for (const char *name : {"FIXEDDISKS", "CD"})
        g->control<QCheckBox>(name)->setChecked(false);
    EXPECT_TRUE(g->AMEDIATYPES().isEmpty());
    // Spaces at both ends are dropped, but the page keeps the letter case as typed.
    g->control<QLineEdit>("INCINFILE")->setText("  Img ");
    g->control<QLineEdit>("EXCFROMFILE")->setText(" tmp");
    EXPECT_EQ(g->INCLUDEINFILE(), "Img");
    EXPECT_EQ(g->EXCLUDEFROMFILE(), "tmp");
    // A leap day checks that the date survives the trip through the text field.
    explorer::setDate(g->control<QLineEdit>("MODAFTER"), QDate(2020, 2, 29));
    EXPECT_EQ(g->MODIFIEDAFTER(), QDate(2020, 2, 29));
    g->control<QLineEdit>("SIZEGR")->setText("123456");
    EXPECT_EQ(g->SIZEGREATER(), 123456);
    // The size fields take six digits and nothing else.
    QLineEdit *less = g->control<QLineEdit>("SIZELESS");
    // The field is emptied first so that old text takes up none of the six places.
    less->clear();
    // Keys are typed one by one because setText does not go through a validator. The minus and the
    // letter are refused, 1 to 6 are taken, and 7 to 9 no longer fit.
    QTest::keyClicks(less, "-12a3456789");
    EXPECT_EQ(less->text(), "123456");

    FINDIMAGEFORMATWIN *f = window.formatPage();
    // The format names double as the names of the check boxes, so one loop can set every box and
    // leave just two ticked.
    for (const QString &name : FINDIMAGEFORMATWIN::formatNames())
        f->control<QCheckBox>(name)->setChecked(name == "GIF" || name == "WMF");
    EXPECT_EQ(f->IMAGETYPES(), QStringList({"GIF", "WMF"}));

    FINDKEYWORDSWIN *k = window.keywordsPage();
    // The entries go in unsorted and with a repeat: KEYWORDS returns them sorted and keeps both
    // copies of tree.
    for (const char *word : {"tree", "Apple", "tree", "beach"})
        k->keywordList()->addEntry(word);
    EXPECT_EQ(k->KEYWORDS(), QStringList({"Apple", "beach", "tree", "tree"}));
    // The two choices belong to separate groups: picking EXACT must release PARTIAL but leave ALL
    // chosen.
    k->control<QRadioButton>("ALL")->setChecked(true);
    k->control<QRadioButton>("EXACT")->setChecked(true);
    EXPECT_TRUE(k->ALL());
    EXPECT_TRUE(k->EXACTMATCH());
    EXPECT_FALSE(k->control<QRadioButton>("ONE")->isChecked());
    EXPECT_FALSE(k->control<QRadioButton>("PARTIAL")->isChecked());

    // The window turns search keywords and name texts to upper case unless case counts.
    archives::SearchCriteria c = window.criteria();
    EXPECT_EQ(c.keywords, QStringList({"APPLE", "BEACH", "TREE", "TREE"}));
    // The entry "  Img " was trimmed to "Img" by the page and becomes "IMG" here.
    EXPECT_EQ(c.includeInFile, "IMG");
    k->control<QCheckBox>("CASESENSITIVE")->setChecked(true);
    // criteria() is called again because c still holds the values gathered before the box was
    // ticked.
    EXPECT_EQ(window.criteria().keywords, QStringList({"Apple", "beach", "tree", "tree"}));

    window.commentsPage()->control<QLineEdit>("INCOMMENTS")->setText(" at the Beach  ");
    EXPECT_EQ(window.commentsPage()->INCLUDEINCOMMENTS(), "at the Beach");
    // The comment text keeps its mixed case even though the comments page's own case box is not
    // ticked.
    EXPECT_EQ(window.criteria().includeInComments, "at the Beach");
}

TEST(SearchPages, RemovingSearchKeywords)
{
    // The answerer is declared before the scope that points to it, so it is destroyed after it.
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped(&answers);
    FINDINARCHIVEWIN window(nullptr, nullptr);
    FINDKEYWORDSWIN *k = window.keywordsPage();
    for (const char *word : {"c", "a", "b"})
        k->keywordList()->addEntry(word);
    // Nothing is selected yet, so the button must only warn and leave all three words in place.
    k->control<QPushButton>("PBREMOVEKEYWORD")->click();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Warning");
    EXPECT_EQ(answers.messages[0].text, "Select at least one keyword to remove from the list");
    EXPECT_EQ(k->KEYWORDS().size(), 3);
    // A click toggles an entry, so several can be chosen.
    gui::ListBox *list = k->keywordList();
    list->show();
    // Rows follow the sorted list a, b, c and not the order of entry, so rows 0 and 2 are a and c,
    // and b is left. Item rectangles are in viewport coordinates, which is why the clicks go to
    // the viewport.
    for (int row : {0, 2})
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    k->control<QPushButton>("PBREMOVEKEYWORD")->click();
    EXPECT_EQ(k->KEYWORDS(), QStringList({"b"}));
    // The count is still one, so removing a real selection brought up no further message.
    EXPECT_EQ(answers.messages.size(), 1u);
}

TEST(SearchPages, AddingASearchKeywordAsksForIt)
{
    FINDINARCHIVEWIN window(nullptr, nullptr);
    FINDKEYWORDSWIN *k = window.keywordsPage();
    // The handler must be in place before PBADDKEYWORD is called, as that call shows the prompt
    // and the test can act on it only from inside the handler.
    archivefixture::onModal([](QWidget *prompt) {
        QLineEdit *edit = prompt->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        edit->setText("  sunset ");
        // The button is picked by object name, so other buttons in the prompt and its caption do
        // not matter.
        for (QPushButton *b : prompt->findChildren<QPushButton *>())
            if (b->objectName() == "PBOK") {
                b->click();
                return;
            }
        ADD_FAILURE() << "no OK button";
    });
    k->PBADDKEYWORD();
    // The spaces around the typed word are gone by the time it reaches the list.
    EXPECT_EQ(k->KEYWORDS(), QStringList({"sunset"}));
}

} // namespace
