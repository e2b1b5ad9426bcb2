// The editor's dialogs show their texts uncut; with LUMETRA_SCREENSHOT_DIR set, pictures of the
// shell with an editor and the histogram window and of each dialog are saved there.
#include "editortesting.h"

#include "common/testimages.h"
#include "editor/histowin.h"
#include "editor/imageinfowin.h"
#include "editor/undowin.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

using namespace editortest;

namespace {

class WindowLayout : public EditorTest {};

// Without the environment variable this does nothing, so a plain run writes no files. With it, the
// window is rendered to a PNG in that folder, and the result of saving is not checked.
void save(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + "/" + name + ".png");
}

void checkTexts(QWidget *w)
{
    // findChildren goes down through all levels, so texts in nested panels are measured too.
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!c->isVisible())
            continue;
        if (auto *l = qobject_cast<QLabel *>(c)) {
            EXPECT_GE(l->width(), l->sizeHint().width()) << qPrintable(c->objectName());
        }
        if (auto *b = qobject_cast<QAbstractButton *>(c)) {
            EXPECT_GE(b->width(), b->sizeHint().width()) << qPrintable(c->objectName());
            // The button's right edge is mapped into the window's coordinates: one 80 wide at x
            // 300 ends at 380 and passes in a window at least 380 wide.
            EXPECT_LE(b->mapTo(w, QPoint(b->width(), 0)).x(), w->width()) << qPrintable(c->objectName());
        }
    }
}

TEST_F(WindowLayout, EditorHistogramAndDialogs)
{
    EDITWIN *e = open(writeImage("landscape.png", testimages::byRule(420, 300, [](int x, int y, uint8_t *p) {
        // Red and green run from 0 to 255 across and down. Blue runs from 54 at the bottom left to
        // 232 at the top right, so no channel wraps.
        p[0] = uint8_t(x * 255 / 419);
        p[1] = uint8_t(y * 255 / 299);
        p[2] = uint8_t(128 + (x - y) / 4);
    })));
    e->TOGGLEHISTOWIN();
    QCoreApplication::processEvents();
    HISTOWIN *h = registry()->histogramWindow();
    ASSERT_NE(h, nullptr);
    checkTexts(h);
    save(shell.get(), "editor_shell");
    save(h, "histogram");

    e->INVERTRED();
    UNDOWIN undo(e, undoLimit, e->undoByteCount(), e->undoList());
    undo.showModeless();
    QCoreApplication::processEvents();
    checkTexts(&undo);
    save(&undo, "undohistory");

    IMAGEINFOWIN info(e, ImageInfo{420, 300, 12345, true});
    info.showModeless();
    QCoreApplication::processEvents();
    checkTexts(&info);
    save(&info, "imageinfo");
}

} // namespace
