// The one-line keyword prompt and the keyword list editor.
#include "archivefixture.h"

#include "archives/keywordprompts.h"
#include "platform/gui/listbox.h"

#include <QLineEdit>
#include <QPushButton>

using namespace archivefixture;

namespace {

// Adds nothing to the shared fixture; it only gives these tests their own name.
class KeywordPromptsTest : public ArchiveTest {};

TEST_F(KeywordPromptsTest, PromptTrimsAndRefusesBlankText)
{
    // A dialog result of 0 means the prompt refused the text and stays open, 1 means accepted and
    // -1 cancelled. Blanks are cut at the ends only, so "two words" keeps its inner one.
    struct Case { QString typed; bool closes; QString keyword; } cases[] = {
        {"  sea  ", true, "sea"}, {"   ", false, ""}, {"", false, ""}, {"two words", true, "two words"},
    };
    for (const Case &c : cases) {
        NEWKEYWORDWIN prompt(nullptr);
        EXPECT_EQ(prompt.caption(), QString("Enter new keyword ..."));
        prompt.showModeless();
        prompt.control<QLineEdit>("KEY")->setText(c.typed);
        prompt.PBOK();
        EXPECT_EQ(prompt.dialogResult(), c.closes ? 1 : 0) << c.typed.toStdString();
        EXPECT_EQ(prompt.KEYWORD(), c.keyword);
        if (!c.closes) {
            // A refused prompt can still be cancelled, and then hands back no keyword.
            prompt.PBCANCEL();
            EXPECT_EQ(prompt.dialogResult(), -1);
            EXPECT_EQ(prompt.KEYWORD(), QString());
        }
    }
}

TEST_F(KeywordPromptsTest, ListEditorSortsRemovesAndSaves)
{
    BATCHADDKEYWORDSWIN editor(nullptr);
    EXPECT_EQ(editor.caption(), QString("Add common keywords to a group of images..."));
    editor.showModeless();
    for (const char *word : {"tree", "apple", "tree"}) {
        // Must be set up before PBNEWKEYWORD(), which opens the modal prompt and doesn't return
        // until it is answered. The handler serves one prompt, so every word registers its own.
        onNextModal("NEWKEYWORDWIN", [word](QWidget *w) {
            w->findChild<QLineEdit *>("KEY")->setText(word);
            w->findChild<QPushButton *>("PBOK")->click();
        });
        editor.PBNEWKEYWORD();
    }
    auto *list = editor.control<gui::ListBox>("KEYWORDSLB");
    // The second "tree" is kept as an entry of its own.
    ASSERT_EQ(list->count(), 3);
    editor.PBREMOVEKEYWORD();
    EXPECT_EQ(messageTexts(answers_), QStringList{"Select at least one keyword to remove"});
    EXPECT_EQ(list->count(), 3);
    editor.PBSAVE();
    EXPECT_EQ(editor.dialogResult(), 1);
    EXPECT_EQ(editor.KEYWORDS(), (QStringList{"apple", "tree", "tree"}));

    BATCHADDKEYWORDSWIN second(nullptr);
    second.showModeless();
    auto *l2 = second.control<gui::ListBox>("KEYWORDSLB");
    for (const char *w : {"b", "a", "c"})
        l2->addEntry(w, QString(w));
    // The list sorts b, a, c into a, b, c, so selecting items 0 and 2 leaves "b".
    l2->item(0)->setSelected(true);
    l2->item(2)->setSelected(true);
    second.PBREMOVEKEYWORD();
    ASSERT_EQ(l2->count(), 1);
    EXPECT_EQ(l2->item(0)->text(), QString("b"));
    // takeItem() passes ownership to the caller, hence the delete.
    delete l2->takeItem(0);
    second.PBSAVE();
    // Saving an empty list is refused, and the editor stays open until it is cancelled.
    EXPECT_EQ(second.dialogResult(), 0);
    second.PBCANCEL();
    EXPECT_EQ(second.dialogResult(), -1);
}

} // namespace
