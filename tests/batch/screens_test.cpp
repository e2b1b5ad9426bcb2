// Pictures of the batch windows for a look, and the layout faults a user would see at once:
// texts cut off in buttons and labels, controls overlapping.
#include "batchtesting.h"

#include "batch/batcheditwin.h"
#include "batch/batchprogresswin.h"
#include "batch/commandbuilder.h"
#include "batch/commandlistpage.h"
#include "batch/finalimagespage.h"
#include "batch/sourceimagespages.h"
#include "engine/actions.h"
#include "platform/gui/tabcontrol.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QWidget>

namespace {

// Shows the batch windows with sample content, checks that button and label texts fit, and saves
// pictures on request. The test hands a shown window to shoot, which settles its layout, runs
// checkTexts and then grabs it. shotFolder reads the target folder from LUMETRA_SCREENSHOT_DIR;
// when that is unset or empty the checks still run but no picture is saved.
QString shotFolder()
{
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    return folder.isEmpty() ? QString() : folder + "/";
}

void checkTexts(QWidget *window, const QString &name)
{
    for (auto *b : window->findChildren<QAbstractButton *>()) {
        // isVisibleTo also turns away widgets whose parent inside the window is hidden, so
        // controls on a hidden page are not measured.
        if (!b->isVisibleTo(window) || b->text().isEmpty())
            continue;
        const int needed = b->fontMetrics().horizontalAdvance(b->text());
        EXPECT_GE(b->width(), needed) << name.toStdString() << " " << b->objectName().toStdString();
    }
    for (auto *l : window->findChildren<QLabel *>()) {
        // A wrapping label may be narrower than its text, as it goes on in the next line.
        if (!l->isVisibleTo(window) || l->text().isEmpty() || l->wordWrap())
            continue;
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
            << name.toStdString() << " " << l->objectName().toStdString();
    }
}

void shoot(QWidget *window, const QString &name)
{
    // Pending show and layout events must run first, or the widths measured could be stale.
    QApplication::processEvents();
    checkTexts(window, name);
    if (!shotFolder().isEmpty())
        window->grab().save(shotFolder() + name + ".png");
}

TEST(BatchScreens, EditorPagesAndProgressWindow)
{
    // Declared first so that it is destroyed last, after the windows that were given it as owner.
    QWidget shell;
    const QStringList files = {"/pictures/holiday/beach.jpg", "/pictures/holiday/sunset.png"};
    BATCHEDITWIN editor(&shell, &files);
    editor.actionsPage()->setCOMMANDS(rt::Value::array({rt::Value::array({4, "Flip"}),
                                                        rt::Value::array({6, "Resize", 1, 640, 480})}));
    editor.showModeless();
    for (int page = 0; page < 3; ++page) {
        editor.tabs()->setCurrentIndex(page);
        shoot(&editor, "BATCHEDITWIN_" + QString::number(page + 1));
    }

    BATCHPROGRESSWIN progress(&shell);
    progress.setCaption("Batch Image Processing");
    progress.showModeless();
    // Values are filled in because checkTexts passes over empty labels.
    progress.NOOFFILES(2, 12);
    progress.setFILE("/pictures/holiday/sunset.png");
    progress.setCURRENTACTION("Resize");
    progress.UPDATELOG("/pictures/holiday/beach.jpg - Finished");
    shoot(&progress, "BATCHPROGRESSWIN");

    ADDNEWACTIONWIN chooser(&shell);
    chooser.showModeless();
    shoot(&chooser, "ADDNEWACTIONWIN");
    DETWIN details(&shell);
    details.showModeless();
    shoot(&details, "DETWIN");
    SOURCEIMAGEWIN web(&shell);
    web.showModeless();
    shoot(&web, "SOURCEIMAGEWIN");
}

} // namespace
