#include "archives/addimageswin.h"

#include "foundation/dirtv.h"
#include "foundation/messages.h"
#include "foundation/resourceclasses.h"
#include "platform/gui/listbox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

gui::ControlFactories controls()
{
    return {{QStringLiteral("DIRTV"), [](QWidget *parent) { return new DIRTV(parent); }}};
}

void setArrow(QPushButton *button, const QPixmap &picture)
{
    if (!button)
        return;
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
}

} // namespace

ADDIMAGESWIN::ADDIMAGESWIN(QWidget *owner) : gui::Dialog(QStringLiteral("ADDIMAGESWIN"), owner, {}, controls())
{
    setCaption(QStringLiteral("Select Images to Add ..."));
    setArrow(control<QPushButton>(QStringLiteral("PBSELECTSOME")), res::RIGHTSARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBSELECTALL")), res::RIGHTDARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBDESELECTSOME")), res::LEFTSARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBDESELECTALL")), res::LEFTDARROW());
    gui::whitePane(control<QLabel>(QStringLiteral("CURPATHFT")));
    gui::whitePane(control<QLabel>(QStringLiteral("SELFT")));
    POSTINIT();
}

void ADDIMAGESWIN::POSTINIT()
{
    if (DIRTV *tree = folderTree())
        tree->INITTREE();
    choice_.clear(nullptr);
}

DIRTV *ADDIMAGESWIN::folderTree() const
{
    return control<DIRTV>(QStringLiteral("FOLDERSTV"));
}

gui::ListBox *ADDIMAGESWIN::availableList() const
{
    return control<gui::ListBox>(QStringLiteral("AVAILABLELB"));
}

gui::ListBox *ADDIMAGESWIN::selectedList() const
{
    return control<gui::ListBox>(QStringLiteral("SELECTEDLB"));
}

QString ADDIMAGESWIN::currentFolder() const
{
    const QLabel *path = control<QLabel>(QStringLiteral("CURPATHFT"));
    return path ? path->text() : QString();
}

void ADDIMAGESWIN::setCurrentFolder(const QString &folder)
{
    if (QLabel *path = control<QLabel>(QStringLiteral("CURPATHFT"))) {
        path->setText(folder);
        path->repaint();
    }
}

void ADDIMAGESWIN::showCount()
{
    if (QLabel *count = control<QLabel>(QStringLiteral("SELFT"))) {
        count->setText(QString::number(choice_.paths().size()));
        count->repaint();
    }
}

void ADDIMAGESWIN::TREEVIEWSELECTIONCHANGED(const gui::ControlEvent &event)
{
    if (!event.item)
        return;
    setCurrentFolder(DIRTV::itemPath(event.item));
    NEWPATHSELECTED();
}

void ADDIMAGESWIN::TREEVIEWMOUSEBUTTONDOUBLECLICK(const gui::ControlEvent &event)
{
    if (DIRTV *tree = folderTree())
        tree->MOUSEDCLICK(event.item);
}

void ADDIMAGESWIN::NEWPATHSELECTED()
{
    listImageFiles(availableList(), currentFolder());
}

void ADDIMAGESWIN::PBSELECTSOME()
{
    if (choice_.addAvailable(this, currentFolder(), availableList(), selectedList(), true))
        showCount();
}

void ADDIMAGESWIN::PBSELECTALL()
{
    if (choice_.addAvailable(this, currentFolder(), availableList(), selectedList(), false))
        showCount();
}

void ADDIMAGESWIN::PBDESELECTSOME()
{
    if (choice_.removeHighlighted(this, selectedList()))
        showCount();
}

void ADDIMAGESWIN::PBDESELECTALL()
{
    choice_.clear(selectedList());
    showCount();
}

void ADDIMAGESWIN::PBSELECTPATH()
{
    const QString start = currentFolder();
    if (!start.isEmpty())
        ACTUALFIND(start);
    setCurrentFolder(start);
}

void ADDIMAGESWIN::ACTUALFIND(const QString &folder)
{
    walkImageFiles(
        folder, [this](const QString &entered) { setCurrentFolder(entered); },
        [this](const QString &path) {
            if (!choice_.contains(path)) {
                choice_.add(path, selectedList());
                showCount();
            }
        });
}

void ADDIMAGESWIN::PBREFRESH()
{
    if (DIRTV *tree = folderTree())
        tree->BUILDTREE();
    setCurrentFolder(QString());
}

void ADDIMAGESWIN::PBADD()
{
    if (choice_.paths().isEmpty()) {
        WARNINGMSG(this, QStringLiteral("Select at least one image file"));
        return;
    }
    const QCheckBox *box = control<QCheckBox>(QStringLiteral("OVERWRITE"));
    overwrite_ = box && box->isChecked();
    closeWith(1);
}

void ADDIMAGESWIN::PBCANCEL()
{
    closeWith(-1);
}
