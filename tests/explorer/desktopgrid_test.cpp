// The explorer as a user meets it in the shell: clicks on cells of a maximised explorer that
// re-arrange the grid under the click, cells that never show another folder's or page's
// captions, captions that show they were cut, the tree's sideways scrolling, repainting after a
// resize, and the keyboard after the full-screen view.
#include "gridwait.h"
#include "editor/editwin.h"
#include "explorer/dirtree.h"
#include "explorer/fileexplorer.h"
#include "explorer/fullscreenshowwin.h"
#include "explorer/imagethumbswin.h"
#include "explorer/wincaption.h"
#include "explorer/winsle.h"
#include "gridfixtures.h"
#include "platform/gui/shellwindow.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

using namespace gridfixtures;

namespace {

// The shell's background in these tests: a colour no window paints.
const QColor Backdrop(255, 0, 255);

// A shell with one explorer showing a folder of pictures.
class ShellExplorer : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell = std::make_unique<gui::ShellWindow>();
        shell->resize(1000, 760);
        shell->mdiArea()->setBackground(Backdrop);
        shell->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shell.get()));
        explorer = new FILEEXPLORER(shell.get());
    }
    void TearDown() override
    {
        shell.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void fillFolder(int count, int width = 160, int height = 120)
    {
        for (int i = 0; i < count; ++i)
            paths << folder.picture(QString("photo%1.png").arg(i, 2, 10, QChar('0')), width, height, (i * 37) % 255);
    }
    int editorCount() const
    {
        int n = 0;
        for (gui::ChildWindow *child : shell->childWindows())
            n += qobject_cast<EDITWIN *>(child) ? 1 : 0;
        return n;
    }

    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope{&answers};
    PictureFolder folder;
    QStringList paths;
    std::unique_ptr<gui::ShellWindow> shell;
    FILEEXPLORER *explorer = nullptr;
};

// The cells whose image is not loaded yet (no key) must not show a caption, and a loaded cell
// shows its own row's caption. Checked between the cells of a page while it fills.
struct StaleWatch {
    explicit StaleWatch(const IMAGETHUMBSWIN *g) : grid(g) {}
    const IMAGETHUMBSWIN *grid;
    int checks = 0;
    QStringList faults;
    void check()
    {
        ++checks;
        const int first = grid->firstRow();
        for (size_t i = 0; i < grid->cells().size(); ++i) {
            const IMAGETHUMBSWIN::CellEntry &cell = grid->cells()[i];
            if (!cell.image || !cell.caption || !cell.caption->isVisible())
                continue;
            const int row = first + int(i);
            const QString want = row >= 1 && row <= grid->rowCount() ? grid->rows()[size_t(row - 1)].caption : QString();
            if (cell.image->key().isEmpty()) {
                if (!cell.caption->text().isEmpty())
                    faults << QString("cell %1 not loaded shows \"%2\"").arg(i + 1).arg(cell.caption->text());
            } else if (cell.caption->text() != want) {
                faults << QString("cell %1 shows \"%2\" beside row \"%3\"").arg(i + 1).arg(cell.caption->text(), want);
            }
        }
    }
};

// How many pixels of the rectangle (in the shell's coordinates) show the shell's background
// rather than a window.
int backgroundPixels(const QImage &shot, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3)
            if (shot.rect().contains(x, y) && shot.pixelColor(x, y) == Backdrop)
                ++n;
    return n;
}

} // namespace

TEST_F(ShellExplorer, ClickingAPictureOfAMaximisedExplorerOpensTheEditorWithoutACrash)
{
    fillFolder(30);
    explorer->showWindow(Qt::WindowMaximized);
    explorer->SMALLTHUMBNAILS();
    explorer->NEWPATHSELECTED(folder.path());
    IMAGETHUMBSWIN *grid = explorer->grid();
    ASSERT_TRUE(waitForPage(*grid));
    const size_t before = grid->cells().size();
    ASSERT_GT(before, 20u);
    // The last cell of the page: the one that goes when the explorer leaves the maximised state.
    QPointer<WINSLE> clicked = grid->cells()[before - 1].image;
    const QString key = clicked->key();
    QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorCount() == 1; }));
    auto *editor = qobject_cast<EDITWIN *>(shell->activeChild());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->filePath(), key);
    // Whatever the arrangement did to the grid, every cell it kept is a live window.
    for (const IMAGETHUMBSWIN::CellEntry &cell : grid->cells()) {
        EXPECT_NE(cell.image, nullptr);
        EXPECT_NE(cell.caption, nullptr);
    }
    for (const auto &m : answers.messages)
        ADD_FAILURE() << m.text.toStdString();
}

TEST_F(ShellExplorer, CellsThatLeaveTheGridDuringTheirOwnClickGoAfterIt)
{
    fillFolder(12);
    explorer->showWindow();
    explorer->subWindow()->setGeometry(0, 0, 900, 600);
    explorer->NEWPATHSELECTED(folder.path());
    IMAGETHUMBSWIN *grid = explorer->grid();
    ASSERT_GE(grid->cells().size(), 6u);
    // A click on a caption, and one on a picture, each shrinking the explorer to one cell while
    // it is delivered (as the editor that a click opens does to a maximised explorer): the
    // clicked cell leaves the grid, but only once its event is over.
    struct Shrinker : QObject {
        FILEEXPLORER *explorer = nullptr;
        QObject *target = nullptr;
        bool resized = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == target && event->type() == QEvent::MouseButtonPress && !resized) {
                resized = true;
                explorer->subWindow()->resize(200, 260);
                QCoreApplication::processEvents();
            }
            return false;
        }
    };
    for (bool onCaption : {true, false}) {
        SCOPED_TRACE(onCaption ? "caption" : "picture");
        explorer->subWindow()->resize(900, 600);
        QTest::qWait(30);
        ASSERT_GE(grid->cells().size(), 6u);
        QPointer<WINCAPTION> caption = grid->cells().back().caption;
        QPointer<WINSLE> image = grid->cells().back().image;
        QWidget *clicked = onCaption ? static_cast<QWidget *>(caption.data()) : image.data();
        Shrinker shrinker;
        shrinker.explorer = explorer;
        shrinker.target = clicked;
        clicked->installEventFilter(&shrinker);
        QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        if (!caption.isNull() && !image.isNull())
            clicked->removeEventFilter(&shrinker);
        QTest::qWait(30);
        EXPECT_TRUE(shrinker.resized);
        EXPECT_LT(grid->cells().size(), 6u);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(caption.isNull());
        EXPECT_TRUE(image.isNull());
        // A picture's click opened its editor, which is closed again for the next round.
        for (gui::ChildWindow *child : shell->childWindows())
            if (qobject_cast<EDITWIN *>(child))
                child->closeWindow();
        shell->mdiArea()->setActiveSubWindow(explorer->subWindow());
    }
}

TEST_F(ShellExplorer, ANewFolderNeverShowsTheOldCaptionsBesideItsPictures)
{
    fillFolder(16);
    PictureFolder other;
    for (int i = 0; i < 16; ++i)
        other.picture(QString("other%1.png").arg(i, 2, 10, QChar('0')), 140, 100, i * 10);
    explorer->showWindow();
    explorer->subWindow()->setGeometry(0, 0, 900, 600);
    explorer->NEWPATHSELECTED(folder.path());
    StaleWatch watch{explorer->grid()};
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&watch] { watch.check(); });
    tick.start(0);
    explorer->NEWPATHSELECTED(other.path());
    ASSERT_TRUE(waitForPage(*explorer->grid()));
    // Paging shows another set of rows in the same cells: the same rule.
    explorer->SMALLTHUMBNAILS();
    ASSERT_TRUE(waitForPage(*explorer->grid()));
    explorer->NEXTPAGE();
    ASSERT_TRUE(waitForPage(*explorer->grid()));
    tick.stop();
    EXPECT_GT(watch.checks, 3);
    EXPECT_TRUE(watch.faults.isEmpty()) << watch.faults.join("\n").toStdString();
}

TEST_F(ShellExplorer, ResizingTheExplorerRepaintsTheTreeAndEveryCell)
{
    fillFolder(24);
    explorer->showWindow();
    explorer->subWindow()->setGeometry(10, 10, 380, 280);
    explorer->NEWPATHSELECTED(folder.path());
    QTest::qWait(30);
    struct Step {
        const char *label;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"maximised", [this] { explorer->subWindow()->showMaximized(); }},
        {"restored", [this] { explorer->subWindow()->showNormal(); }},
        {"tiled", [this] { shell->arrange(2); }},
        {"corner dragged", [this] { explorer->subWindow()->resize(760, 600); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.label);
        step.act();
        // What the window shows: the backing store, not a fresh rendering of the widgets. The
        // grid arranges its cells after the resize; the panes must be painted whole once it has.
        const QList<QWidget *> panes{explorer->folderTree(), explorer->grid()};
        QImage shot;
        auto unpainted = [&](QWidget *pane) {
            const QRect area(pane->mapTo(shell.get(), QPoint(0, 0)), pane->size());
            return backgroundPixels(shot, area.adjusted(2, 2, -2, -2));
        };
        // A wait that gives up leaves the checks below to say which pane stayed unpainted.
        (void)QTest::qWaitFor([&] {
            int lines = 0, columns = 0, total = 0;
            explorer->grid()->CALCULATEROWS_COLS(lines, columns, total);
            if (lines != explorer->grid()->lines() || columns != explorer->grid()->columns())
                return false;
            shot = shell->screen()->grabWindow(shell->winId()).toImage();
            return !shot.isNull() && unpainted(panes[0]) == 0 && unpainted(panes[1]) == 0;
        });
        ASSERT_FALSE(shot.isNull());
        if (const char *dir = std::getenv("LUMETRA_SCREENSHOT_DIR"))
            shot.save(QString("%1/resize-%2.png").arg(QString::fromLocal8Bit(dir)).arg(&step - steps.data()));
        for (QWidget *pane : panes)
            EXPECT_EQ(unpainted(pane), 0) << pane->objectName().toStdString() << " " << pane->width() << "x"
                                          << pane->height();
    }
}

TEST_F(ShellExplorer, TheExplorerHasItsKeysBackAfterTheFullScreenView)
{
    fillFolder(2);
    explorer->showWindow();
    explorer->subWindow()->setGeometry(0, 0, 700, 500);
    explorer->NEWPATHSELECTED(folder.path());
    explorer->SELECTALL();
    // The tree had the keyboard; the show takes it and gives it back when a key ends it.
    explorer->folderTree()->setFocus();
    onModal<FULLSCREENSHOWWIN>([](FULLSCREENSHOWWIN *show) { QTest::keyClick(show, Qt::Key_Space); });
    explorer->FULLSCREEN();
    QTest::qWait(30);
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == explorer || explorer->isAncestorOf(focus)) << focus->metaObject()->className();
    EXPECT_EQ(shell->activeChild(), explorer);
}

TEST(ExplorerLook, LongCaptionsEndInAnEllipsis)
{
    IMAGETHUMBSWIN grid(nullptr, 5, 5);
    WINCAPTION caption(&grid);
    caption.resize(100, IMAGETHUMBSWIN::captionHeight);
    struct Case {
        QString text;
        bool cut;
    };
    const std::vector<Case> cases = {
        {"a.jpg", false},
        {"a_very_long_file_name_of_a_holiday_picture.jpg", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        caption.UPDATE(c.text);
        EXPECT_EQ(caption.text(), c.text); // clicks still name the whole caption
        const QString shown = caption.shownText();
        EXPECT_EQ(shown.endsWith(QChar(0x2026)), c.cut);
        EXPECT_EQ(shown == c.text, !c.cut);
        EXPECT_LE(QFontMetrics(caption.font()).horizontalAdvance(shown), caption.width() - 1);
    }
}

TEST(ExplorerLook, DeepFoldersScrollTheTreeSideways)
{
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    FILEEXPLORER explorer(nullptr);
    explorer.resize(600, 400);
    explorer.show();
    DIRTREE *tree = explorer.folderTree();
    // A chain of folders deeper than the pane is wide.
    QTreeWidgetItem *item = tree->topLevelItem(0);
    ASSERT_NE(item, nullptr);
    for (int i = 0; i < 12; ++i) {
        auto *child = new QTreeWidgetItem(item, {QString("a folder with a long name %1").arg(i)});
        item->setExpanded(true);
        item = child;
    }
    tree->resize(150, 300);
    tree->scrollToItem(item);
    QTest::qWait(20);
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(tree->columnWidth(0), tree->visualItemRect(item).right() - tree->visualItemRect(item).left());
}
