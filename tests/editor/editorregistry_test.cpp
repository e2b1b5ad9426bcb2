// What the editors of one shell share lives with that shell and holds its windows by guarded
// pointers.
#include "editortesting.h"

#include "editor/histowin.h"
#include "editor/tbwin.h"

#include <QMdiSubWindow>

using namespace editortest;

namespace {

class Registry : public EditorTest {
protected:
    EDITWIN *openRed(const QString &name) { return open(writeImage(name, img::RgbImage::filled(30, 20, 255, 0, 0))); }
};

TEST_F(Registry, EachShellHasItsOwn)
{
    EXPECT_EQ(EditorRegistry::forShell(nullptr), nullptr);
    EditorRegistry *mine = registry();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(registry(), mine); // made once, then found
    EXPECT_EQ(mine->parent(), shell.get());

    TestShell other;
    EditorRegistry *theirs = EditorRegistry::forShell(&other);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);

    // The other shell's toggles do not reach this shell's editors.
    theirs->setHistogramsToggle(true);
    theirs->setToolBarToggle(false);
    EDITWIN *a = openRed("a.png");
    EXPECT_EQ(a->editors(), mine);
    EXPECT_FALSE(mine->histogramWindow());
    EXPECT_TRUE(mine->toolBarWindow());
    a->FOCUSCHANGE(false);
    EXPECT_EQ(mine->editorUsedLast(), a);
    EXPECT_EQ(theirs->editorUsedLast(), nullptr);
}

TEST_F(Registry, AnEditorDeletedByAnotherRoadLeavesTheLists)
{
    EDITWIN *a = openRed("a.png");
    EDITWIN *b = openRed("b.png");
    a->FOCUSCHANGE(false);
    b->FOCUSCHANGE(false);
    ASSERT_EQ(registry()->editorUsedLast(), b);
    // The sub-window is deleted without the editor being closed first.
    delete b->subWindow();
    EXPECT_EQ(registry()->editorUsedLast(), a);
    ASSERT_EQ(registry()->focusList().size(), 1);
    // The floating windows still count the editor that is left, and go with it.
    EXPECT_TRUE(registry()->toolBarWindow());
    a->closeWindow();
    flush();
    EXPECT_FALSE(registry()->toolBarWindow());
}

TEST_F(Registry, EditorsOutliveTheRegistrySafely)
{
    QPointer<EDITWIN> a = openRed("a.png");
    a->TOGGLEHISTOWIN();
    QPointer<HISTOWIN> histograms = registry()->histogramWindow();
    ASSERT_TRUE(histograms);
    // The shell lets its registry go first, as when it is being destroyed.
    delete registry();
    EXPECT_EQ(a->editors(), nullptr);
    // Neither the editor's commands nor its closing reach for what has gone.
    a->FOCUSCHANGE(false);
    a->TOGGLETOOLBARWIN();
    a->UPDATEHISTOGRAM();
    histograms->EXECUTECOMMAND(QStringLiteral("INVERTCOLORS"));
    a->closeWindow();
    flush();
    EXPECT_FALSE(a);
}

} // namespace
