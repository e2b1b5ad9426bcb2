/*
 * Runs the folder dialog around a DIRTV tree. Selecting an item writes its path to the label and
 * enables OK, and OK takes the answer from that label, so the label holds the pending choice.
 * SELECTFOLDER wraps the dialog in one modal call and hands back the path.
 */
#include "foundation/folderselect.h"

#include "foundation/dirtv.h"
#include "platform/gui/dispatch.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

GETDIRWIN::GETDIRWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("GETDIRWIN"), owner, {},
                  {{QStringLiteral("DIRTV"), [](QWidget *p) { return new DIRTV(p); }}})
{
    setCaption(QStringLiteral("Select Directory"));
    if (DIRTV *t = tree())
        t->setContextMenu(new FOLDERSMENU(t));
    // Called from the constructor, this runs GETDIRWIN's own POSTINIT even for a derived class.
    POSTINIT();
}

DIRTV *GETDIRWIN::tree() const
{
    return control<DIRTV>(QStringLiteral("DIRTV"));
}

QLabel *GETDIRWIN::pathLabel() const
{
    return control<QLabel>(QStringLiteral("CURPATH"));
}

QPushButton *GETDIRWIN::okButton() const
{
    return control<QPushButton>(QStringLiteral("PBOK"));
}

void GETDIRWIN::POSTINIT()
{
    if (DIRTV *t = tree())
        t->INITTREE();
    if (okButton())
        okButton()->setEnabled(false);
}

void GETDIRWIN::TREEVIEWSELECTIONCHANGED(const gui::ControlEvent &event)
{
    if (!event.item)
        return;
    const QString path = DIRTV::itemPath(event.item);
    if (pathLabel())
        pathLabel()->setText(path);
    // OK stays disabled for an item without a path, so such an item cannot be accepted.
    if (okButton())
        okButton()->setEnabled(!path.isEmpty());
}

void GETDIRWIN::TREEVIEWMOUSEBUTTONDOUBLECLICK(const gui::ControlEvent &event)
{
    if (DIRTV *t = tree())
        t->MOUSEDCLICK(event.item);
}

void GETDIRWIN::PBOK()
{
    selected_ = pathLabel() ? pathLabel()->text() : QString();
    closeWith(1);
}

void GETDIRWIN::PBCANCEL()
{
    closeWith(-1);
}

void GETDIRWIN::PBREFRESH()
{
    if (DIRTV *t = tree())
        t->BUILDTREE();
    // The label and button are reset after the rebuild, so a selection reported during it would
    // not leave an old path behind.
    if (okButton())
        okButton()->setEnabled(false);
    if (pathLabel())
        pathLabel()->clear();
}

void GETDIRWIN::NEWFOLDER()
{
    gui::callMethod(tree(), QStringLiteral("NEWFOLDER"));
}

void GETDIRWIN::RENAMEFOLDER()
{
    gui::callMethod(tree(), QStringLiteral("RENAMEFOLDER"));
}

bool SELECTFOLDER(QWidget *owner, const QString &caption, QString &folder)
{
    GETDIRWIN dialog(owner);
    dialog.setCaption(caption);
    // PBOK closes with 1 and PBCANCEL with -1; any result but 1 counts as cancelled.
    if (dialog.showModal() == 1) {
        folder = dialog.SELECTEDDIR();
        if (!folder.endsWith(QDir::separator()))
            folder += QDir::separator();
        return true;
    }
    folder.clear();
    return false;
}
