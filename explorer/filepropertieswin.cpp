/*
 * Builds a modal dialog with two tabbed pages and hands one file path to both of them.
 */
#include "explorer/filepropertieswin.h"

#include "explorer/generalpropertieswin.h"
#include "explorer/imagepropertieswin.h"
#include "platform/gui/tabcontrol.h"

FILEPROPERTIESWIN::FILEPROPERTIESWIN(QWidget *owner) : gui::Dialog(QStringLiteral("FILEPROPERTIESWIN"), owner)
{
    setCaption(QStringLiteral("File Properties"));
    // The pages are created before the tab control is looked up, so setFILENAME can use both
    // pointers even when the control is not found.
    general_ = new GENERALPROPERTIESWIN(this);
    image_ = new IMAGEPROPERTIESWIN(this);
    if (gui::TabControl *t = tabs()) {
        t->appendPage(general_, QStringLiteral("General Properties"));
        t->appendPage(image_, QStringLiteral("Image Properties"));
        t->setCurrentIndex(0);
        // appendPage shows every page it takes; only the current one may stay visible.
        image_->hide();
    }
    POSTINIT();
}

gui::TabControl *FILEPROPERTIESWIN::tabs() const
{
    return control<gui::TabControl>(QStringLiteral("FPROPERTIESTAB"));
}

void FILEPROPERTIESWIN::setFILENAME(const QString &path)
{
    path_ = path;
    general_->setFILENAME(path);
    image_->setFILENAME(path);
}

void FILEPROPERTIESWIN::PBCLOSE()
{
    closeWith(1);
}

void FILEPROPERTIES(QWidget *owner, const QString &path)
{
    FILEPROPERTIESWIN dialog(owner);
    // The path has to be set before showModal, which does not return until the dialog is closed.
    dialog.setFILENAME(path);
    dialog.showModal();
}
