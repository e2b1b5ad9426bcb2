#include "batch/sourceimagespages.h"

#include "foundation/directory.h"
#include "foundation/dirtv.h"
#include "foundation/messages.h"
#include "foundation/resourceclasses.h"
#include "platform/gui/listbox.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

gui::DialogStyle pageStyle()
{
    gui::DialogStyle style;
    style.modal = false;
    style.centred = false;
    return style;
}

gui::ControlFactories pageControls()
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

} // namespace

SourceImagesPage::SourceImagesPage(const QString &className, QWidget *owner)
    : gui::Dialog(className, owner, pageStyle(), pageControls())
{
    setCaption(QStringLiteral("Dialog Caption"));
    setArrow(control<QPushButton>(QStringLiteral("PBDESELECTALL")), res::LEFTDARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBDESELECTSOME")), res::LEFTSARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBSELECTALL")), res::RIGHTDARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBSELECTSOME")), res::RIGHTSARROW());
    if (QLabel *path = currentPathLabel()) {
        QPalette palette = path->palette();
        palette.setColor(QPalette::Window, Qt::white);
        path->setPalette(palette);
        path->setAutoFillBackground(true);
    }
}

DIRTV *SourceImagesPage::folderTree() const
{
    return control<DIRTV>(QStringLiteral("FOLDERSTV"));
}

gui::ListBox *SourceImagesPage::availableList() const
{
    return control<gui::ListBox>(QStringLiteral("AVAILABLELB"));
}

gui::ListBox *SourceImagesPage::selectedList() const
{
    return control<gui::ListBox>(QStringLiteral("SELECTEDLB"));
}

QLabel *SourceImagesPage::currentPathLabel() const
{
    return control<QLabel>(QStringLiteral("CURPATHFT"));
}

QString SourceImagesPage::currentFolder() const
{
    return currentPathLabel() ? currentPathLabel()->text() : QString();
}

void SourceImagesPage::setCurrentFolder(const QString &folder)
{
    if (QLabel *path = currentPathLabel()) {
        path->setText(folder);
        path->repaint();
    }
}

void SourceImagesPage::POSTINIT()
{
    if (DIRTV *tree = folderTree())
        tree->INITTREE();
    PBDESELECTALL();
}

void SourceImagesPage::addPath(const QString &path)
{
    if (selection_.contains(path))
        return;
    selection_.append(path);
    if (gui::ListBox *list = selectedList())
        list->addEntry(path, path);
}

void SourceImagesPage::LOADFILES(const rt::Value &files)
{
    for (qsizetype i = 0; i < files.size(); ++i)
        if (files.at(i).isString() && !files.at(i).toString().isEmpty())
            addPath(files.at(i).toString());
}

void SourceImagesPage::LOADFILES(const QStringList &files)
{
    for (const QString &path : files)
        if (!path.isEmpty())
            addPath(path);
}

rt::Value SourceImagesPage::SELECTEDFILES() const
{
    rt::Value files = rt::Value::array();
    for (const QString &path : selection_)
        files.append(path);
    return files;
}

void SourceImagesPage::TREEVIEWSELECTIONCHANGED(const gui::ControlEvent &event)
{
    if (!event.item)
        return;
    setCurrentFolder(DIRTV::itemPath(event.item));
    NEWPATHSELECTED();
}

void SourceImagesPage::TREEVIEWMOUSEBUTTONDOUBLECLICK(const gui::ControlEvent &event)
{
    if (DIRTV *tree = folderTree())
        tree->MOUSEDCLICK(event.item);
}

void SourceImagesPage::NEWPATHSELECTED()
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
            names.append(rows.at(i).at(0).toString());
    }
    // A name matching two masks (only possible by letter case games) is listed once.
    names.removeDuplicates();
    std::sort(names.begin(), names.end(), gui::listBoxLess);
    list->setUpdatesEnabled(false);
    for (const QString &name : names)
        list->addEntry(name, name);
    list->setUpdatesEnabled(true);
}

void SourceImagesPage::addAvailable(bool highlightedOnly)
{
    const QString folder = currentFolder();
    gui::ListBox *list = availableList();
    if (folder.isEmpty() || !list)
        return;
    if (highlightedOnly && list->selectedItems().isEmpty()) {
        WARNINGMSG(this, QStringLiteral("Select at least one file on available files list"));
        return;
    }
    for (int row = 0; row < list->count(); ++row)
        if (!highlightedOnly || list->item(row)->isSelected())
            addPath(folder + list->value(row).toString());
}

void SourceImagesPage::PBSELECTSOME()
{
    addAvailable(true);
}

void SourceImagesPage::PBSELECTALL()
{
    addAvailable(false);
}

void SourceImagesPage::PBDESELECTSOME()
{
    gui::ListBox *list = selectedList();
    if (!list || list->selectedItems().isEmpty()) {
        WARNINGMSG(this, QStringLiteral("Select at least one file on selected files list"));
        return;
    }
    for (int row = list->count() - 1; row >= 0; --row) {
        if (!list->item(row)->isSelected())
            continue;
        selection_.removeOne(list->value(row).toString());
        delete list->takeItem(row);
    }
}

void SourceImagesPage::PBDESELECTALL()
{
    if (gui::ListBox *list = selectedList())
        list->clearEntries();
    selection_.clear();
}

void SourceImagesPage::PBSELECTPATH()
{
    const QString start = currentFolder();
    if (!start.isEmpty())
        ACTUALFIND(start);
    setCurrentFolder(start);
}

void SourceImagesPage::ACTUALFIND(const QString &folder)
{
    QSet<QString> visited;
    scan(folder, visited);
}

// Depth first; links to folders are not followed and no folder is entered twice, so a link
// that leads back up the tree cannot make the scan endless.
void SourceImagesPage::scan(const QString &folder, QSet<QString> &visited)
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (!real.isEmpty() && visited.contains(real))
        return;
    visited.insert(real);
    setCurrentFolder(folder);
    const rt::Value rows = GETFILEDIR(folder + QStringLiteral("*.*"));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const rt::Value row = rows.at(i);
        const QString name = row.at(0).toString();
        if (row.at(2).toString().contains(QLatin1Char('D'))) {
            if (name == QLatin1String(".") || name == QLatin1String(".."))
                continue;
            if (QFileInfo(folder + name).isSymLink())
                continue;
            scan(folder + name + QDir::separator(), visited);
        } else if (imageKinds().contains(row.at(4).toString().toUpper())) {
            addPath(folder + name);
        }
    }
}

BESOURCEIMAGESWIN::BESOURCEIMAGESWIN(QWidget *owner) : SourceImagesPage(QStringLiteral("BESOURCEIMAGESWIN"), owner)
{
    POSTINIT();
}

SOURCEIMAGEWIN::SOURCEIMAGEWIN(QWidget *owner) : SourceImagesPage(QStringLiteral("SOURCEIMAGEWIN"), owner)
{
    POSTINIT();
}

void SourceImagesPage::showEvent(QShowEvent *event)
{
    if (isWindow())
        gui::Dialog::showEvent(event);
    else
        QDialog::showEvent(event);
}
