// Every window of the foundation shows its texts uncut and its controls apart. With
// LUMETRA_SCREENSHOT_DIR set, each window's picture is saved there for a look.
#include "foundation/dirtv.h"
#include "foundation/folderselect.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/nameentry.h"
#include "foundation/pagesetup.h"
#include "foundation/progresswin.h"
#include "foundation/savedsettings.h"
#include "foundation/waitwin.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// Checks the visible, named children of w at their present size. Names starting with qt_ belong to
// Qt's own inner widgets and are skipped. The sizes are read as they stand, so the window must be
// shown and laid out before the call.
void checkControls(QWidget *w, const QString &name)
{
    QList<QWidget *> shown;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!c->isVisible() || c->objectName().isEmpty() || c->objectName().startsWith("qt_"))
            continue;
        // Just these kinds enter the overlap check; a frame or group box would intersect the
        // controls it holds.
        if (qobject_cast<QLabel *>(c) || qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c))
            shown << c;
        if (auto *label = qobject_cast<QLabel *>(c); label && !label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(name) << " " << qPrintable(c->objectName());
        }
        // A wrapping label may be narrower than its whole text, so what counts is the height the
        // text needs at the current width.
        if (auto *label = qobject_cast<QLabel *>(c); label && label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << qPrintable(name) << " " << qPrintable(c->objectName());
        }
        if (auto *button = qobject_cast<QAbstractButton *>(c)) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << qPrintable(name) << " " << qPrintable(c->objectName());
        }
        // mapTo gives window coordinates also for a nested child, whose own position is relative
        // to its direct parent.
        EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size())))
            << qPrintable(name) << " " << qPrintable(c->objectName()) << " outside the window";
    }
    // Starting at i + 1 compares a pair once. Controls that merely touch pass: one 10 wide at x 0
    // covers 0 to 9, so its neighbour may start at 10.
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect a(shown[i]->mapTo(w, QPoint(0, 0)), shown[i]->size());
            const QRect b(shown[j]->mapTo(w, QPoint(0, 0)), shown[j]->size());
            EXPECT_FALSE(a.intersects(b)) << qPrintable(name) << ": " << qPrintable(shown[i]->objectName())
                                          << " overlaps " << qPrintable(shown[j]->objectName());
        }
    }
}

// Checked as the window opens (its picture is taken then) and shrunk to its preferred size.
void checkLayout(QWidget *w, const QString &name)
{
    w->show();
    // Pending layout events have to run first, or the sizes measured would be those from before
    // the layout.
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + "/" + name + ".png");
    checkControls(w, name);

    w->adjustSize();
    // adjustSize holds a top-level window to a part of the screen, so the size is raised again to
    // the minimum hint where it fell below it.
    w->resize(w->size().expandedTo(w->minimumSizeHint()));
    QCoreApplication::processEvents();
    checkControls(w, name + " (preferred size)");
}

TEST(DialogLayout, TextsUncutAndControlsApart)
{
    // Settings stored by an earlier run must not shape the windows.
    QSettings().clear();
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    QTemporaryDir dir;
    LUMETRASYSSERVER server(dir.path());
    ASSERT_TRUE(server.APPENDNEWBATCHEDIT("Thumbnails for the web site", rt::Value::array({1})));
    ASSERT_TRUE(server.APPENDNEWBATCHEDIT("Holiday 2001", rt::Value::array({2})));
    // The table holds functions instead of windows, so a window is built when its turn comes and
    // destroyed before the next one.
    struct Window { const char *name; std::function<std::unique_ptr<gui::Dialog>()> make; };
    const Window windows[] = {
        {"GETNAMEWIN", [] { auto d = std::make_unique<GETNAMEWIN>(nullptr); d->setCaption("Enter new folder name"); d->setTHENAME("Holiday pictures"); return d; }},
        {"GETDIRWIN", [] {
             auto d = std::make_unique<GETDIRWIN>(nullptr);
             auto *tree = d->control<DIRTV>("DIRTV");
             tree->topLevelItem(0)->setExpanded(true);
             // What lies below the first item depends on the machine, so a child is selected only
             // if there is one.
             if (tree->topLevelItem(0)->childCount() > 0)
                 tree->setCurrentItem(tree->topLevelItem(0)->child(0));
             return d;
         }},
        {"OPTIONSWIN", [] { return std::make_unique<OPTIONSWIN>(nullptr); }},
        {"PLEASEWAITWIN", [] { return std::make_unique<PLEASEWAITWIN>(nullptr, "Rebuilding Archive Tree"); }},
        {"COLLECTDATAWIN", [] { auto d = std::make_unique<COLLECTDATAWIN>(nullptr); d->setCaption("Updating thumbnails records ..."); return d; }},
        {"SETTINGSWIN", [&server] { auto d = std::make_unique<SETTINGSWIN>(nullptr, "BE", server); d->setCaption("Saved Settings"); return d; }},
    };
    for (const Window &w : windows) {
        std::unique_ptr<gui::Dialog> d = w.make();
        ASSERT_TRUE(d->loaded()) << w.name;
        checkLayout(d.get(), w.name);
        d->closeWith(0);
    }
}

} // namespace
