#include "batch/sourceimagespages.h"

#include "foundation/dirtv.h"
#include "foundation/resourceclasses.h"
#include "platform/gui/listbox.h"

#include <QLabel>
#include <QPushButton>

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
    gui::whitePane(currentPathLabel());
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
    choice_.add(path, selectedList());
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
    for (const QString &path : choice_.paths())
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
    listImageFiles(availableList(), currentFolder());
}

void SourceImagesPage::PBSELECTSOME()
{
    choice_.addAvailable(this, currentFolder(), availableList(), selectedList(), true);
}

void SourceImagesPage::PBSELECTALL()
{
    choice_.addAvailable(this, currentFolder(), availableList(), selectedList(), false);
}

void SourceImagesPage::PBDESELECTSOME()
{
    choice_.removeHighlighted(this, selectedList());
}

void SourceImagesPage::PBDESELECTALL()
{
    choice_.clear(selectedList());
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
    // The folder asked for is shown even when the walk cannot enter it.
    setCurrentFolder(folder);
    walkImageFiles(
        folder, [this](const QString &entered) { setCurrentFolder(entered); },
        [this](const QString &path) { addPath(path); });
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
