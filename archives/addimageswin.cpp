#include "archives/addimageswin.h"

#include "foundation/directory.h"
#include "foundation/dirtv.h"
#include "foundation/messages.h"
#include "foundation/resourceclasses.h"
#include "platform/gui/listbox.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

gui::ControlFactories controls()
{
    return {{QStringLiteral("DIRTV"), [](QWidget *parent) { return new DIRTV(parent); }}};
}

const QStringList &imageMasks()
{
    static const QStringList masks = {"*.jpg", "*.gif", "*.png", "*.tga", "*.tif",
                                      "*.pcx", "*.bmp", "*.emf", "*.wmf"};
    return masks;
}

const QStringList &imageKinds()
{
    static const QStringList kinds = {"BMP", "EMF", "GIF", "JPG", "PCX", "PNG", "TGA", "TIF", "WMF"};
    return kinds;
}

void setArrow(QPushButton *button, const QPixmap &picture)
{
    if (!button)
        return;
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
}

void whiteBackground(QLabel *label)
{
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

} // namespace

ADDIMAGESWIN::ADDIMAGESWIN(QWidget *owner) : gui::Dialog(QStringLiteral("ADDIMAGESWIN"), owner, {}, controls())
{
    setCaption(QStringLiteral("Select Images to Add ..."));
    setArrow(control<QPushButton>(QStringLiteral("PBSELECTSOME")), res::RIGHTSARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBSELECTALL")), res::RIGHTDARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBDESELECTSOME")), res::LEFTSARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBDESELECTALL")), res::LEFTDARROW());
    whiteBackground(control<QLabel>(QStringLiteral("CURPATHFT")));
    whiteBackground(control<QLabel>(QStringLiteral("SELFT")));
    POSTINIT();
}

void ADDIMAGESWIN::POSTINIT()
{
    if (DIRTV *tree = folderTree())
        tree->INITTREE();
    selection_.clear();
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
        count->setText(QString::number(selection_.size()));
        count->repaint();
    }
}

void ADDIMAGESWIN::addPath(const QString &path)
{
    if (selection_.contains(path))
        return;
    selection_.append(path);
    if (gui::ListBox *list = selectedList())
        list->addEntry(path, path);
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
    gui::ListBox *list = availableList();
    if (!list)
        return;
    list->clearEntries();
    const QString folder = currentFolder();
    if (folder.isEmpty())
        return;
    QStringList names;
    for (const QString &mask : imageMasks()) {
        const rt::Value rows = GETFILES(folder + mask);
        for (qsizetype i = 0; i < rows.size(); ++i)
            names << rows.at(i).at(0).toString();
    }
    std::sort(names.begin(), names.end(), gui::listBoxLess);
    for (const QString &name : names)
        list->addEntry(name, name);
}

void ADDIMAGESWIN::PBSELECTSOME()
{
    const QString folder = currentFolder();
    gui::ListBox *list = availableList();
    if (folder.isEmpty() || !list)
        return;
    if (list->selectedItems().isEmpty()) {
        WARNINGMSG(this, QStringLiteral("Select at least one file on available files list"));
        return;
    }
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            addPath(folder + list->value(row).toString());
    showCount();
}

void ADDIMAGESWIN::PBSELECTALL()
{
    const QString folder = currentFolder();
    gui::ListBox *list = availableList();
    if (folder.isEmpty() || !list)
        return;
    for (int row = 0; row < list->count(); ++row)
        addPath(folder + list->value(row).toString());
    showCount();
}

void ADDIMAGESWIN::PBDESELECTSOME()
{
    gui::ListBox *list = selectedList();
    if (!list)
        return;
    if (list->selectedItems().isEmpty()) {
        WARNINGMSG(this, QStringLiteral("Select at least one file on selected files list"));
        return;
    }
    for (int row = list->count() - 1; row >= 0; --row) {
        if (!list->item(row)->isSelected())
            continue;
        selection_.removeOne(list->value(row).toString());
        delete list->takeItem(row);
    }
    showCount();
}

void ADDIMAGESWIN::PBDESELECTALL()
{
    if (gui::ListBox *list = selectedList())
        list->clearEntries();
    selection_.clear();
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
    QSet<QString> visited;
    scan(folder, visited);
}

// Links are never followed and each folder is entered once, so a link back into the scanned
// tree cannot make the scan endless.
void ADDIMAGESWIN::scan(const QString &folder, QSet<QString> &visited)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);
    setCurrentFolder(folder);
    const rt::Value rows = GETFILEDIR(folder + QStringLiteral("*.*"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString name = rows.at(i).at(0).toString();
        const bool isFolder = rows.at(i).at(2).toString().contains(QLatin1Char('D'));
        if (isFolder) {
            if (name != QLatin1String(".") && name != QLatin1String("..")
                && !QFileInfo(folder + name).isSymLink())
                scan(folder + name + QDir::separator(), visited);
        } else if (imageKinds().contains(rows.at(i).at(4).toString().toUpper())) {
            if (!selection_.contains(folder + name)) {
                addPath(folder + name);
                showCount();
            }
        }
    }
}

void ADDIMAGESWIN::PBREFRESH()
{
    if (DIRTV *tree = folderTree())
        tree->BUILDTREE();
    setCurrentFolder(QString());
}

void ADDIMAGESWIN::PBADD()
{
    if (selection_.isEmpty()) {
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
