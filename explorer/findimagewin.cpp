/*
 * Runs the window around an image search: its controls, the preview and the commands on the
 * selected result. Selecting a row reads the full path stored with it and shows a fitted copy of
 * that image. The copy, move and remove commands start from the same path, and a row leaves the
 * list only once its file has left its old place. The search shares the stop flag with this code,
 * so closing the window can end a search that is still running.
 */
#include "explorer/findimagewin.h"

#include "engine/imagefiles.h"
#include "engine/previewft.h"
#include "explorer/datefield.h"
#include "explorer/filepropertieswin.h"
#include "explorer/findwinlook.h"
#include "foundation/files.h"
#include "foundation/folderselect.h"
#include "foundation/menus/menus.h"
#include "foundation/messages.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/edits.h"
#include "platform/gui/listbox.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/system/fileidentity.h"
#include "platform/system/fileops.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

FINDIMAGEWIN::FINDIMAGEWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("FINDIMAGEWIN"), owner, gui::DialogStyle{}, findwin::previewFactory())
{
    setCaption(QStringLiteral("Find Image File ..."));
    findwin::whitenPanes(preview(), text(QStringLiteral("SEARCHED")), text(QStringLiteral("FOUND")));
    if (gui::ListBox *list = results()) {
        list->setSorted(true);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        menu_ = new gui::CommandMenu(menus::FINDIMAGECM(), this);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in the coordinates of the list's viewport, while popup expects
        // screen coordinates.
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &pos) {
            if (QMenu *m = menu_->contextMenu())
                m->popup(list->viewport()->mapToGlobal(pos));
        });
    }
    POSTINIT();
}

// The preview was given a pointer to previewImage_, a member that is destroyed before the base
// class deletes the child controls. Clearing the preview first keeps it from holding a pointer to
// a dead image.
FINDIMAGEWIN::~FINDIMAGEWIN()
{
    stopRequested_ = true;
    if (PREVIEWFT *p = preview())
        p->UPDATE(nullptr, 0, 0, QString());
}

const QStringList &FINDIMAGEWIN::typeNames()
{
    static const QStringList names{"BMP", "EMF", "GIF", "JPG", "PCX", "PNG", "TGA", "TIF", "WMF"};
    return names;
}

// The constructor calls this once the menu is set up. It prepares the date and size fields and
// ticks the type boxes it finds, so a first search covers all types unless the user narrows it.
void FINDIMAGEWIN::POSTINIT()
{
    explorer::setDateField(edit(QStringLiteral("MODAFTER")));
    explorer::setDateField(edit(QStringLiteral("MODBEFORE")));
    for (const char *name : {"SIZEGR", "SIZELESS"})
        gui::setEntryPicture(edit(QString::fromLatin1(name)), QStringLiteral("999999"));
    for (const QString &name : typeNames())
        if (QCheckBox *b = box(name))
            b->setChecked(true);
}

gui::ListBox *FINDIMAGEWIN::results() const
{
    return control<gui::ListBox>(QStringLiteral("PREVIEWLB"));
}

PREVIEWFT *FINDIMAGEWIN::preview() const
{
    return control<PREVIEWFT>(QStringLiteral("PREVIEW"));
}

QLineEdit *FINDIMAGEWIN::edit(const QString &name) const
{
    return control<QLineEdit>(name);
}

QCheckBox *FINDIMAGEWIN::box(const QString &name) const
{
    return control<QCheckBox>(name);
}

QLabel *FINDIMAGEWIN::text(const QString &name) const
{
    return control<QLabel>(name);
}

void FINDIMAGEWIN::PBBROWSEDIR()
{
    QString folder;
    if (SELECTFOLDER(this, QStringLiteral("Select folder to start search"), folder))
        if (QLineEdit *e = edit(QStringLiteral("LOOKIN")))
            e->setText(folder);
}

// The click may arrive while a search is pumping events further up the call stack. The flag is set
// before closing so that the search stops when control returns to it.
void FINDIMAGEWIN::PBCANCEL()
{
    stopRequested_ = true;
    closeWith(-1);
}

void FINDIMAGEWIN::LISTBOXSELECT(const gui::ControlEvent &)
{
    const QString path = selectedPath();
    if (!path.isEmpty())
        PREVIEWFILE(path);
}

// Decodes into a local image first, so a file that cannot be read leaves the previous preview
// standing.
void FINDIMAGEWIN::PREVIEWFILE(const QString &path)
{
    PREVIEWFT *p = preview();
    if (!p)
        return;
    img::RgbImage copy = fittedPreviewImage(path, p->width(), p->height());
    if (copy.isNull())
        return;
    // The preview receives a pointer, so the image has to live in the member and not in the local
    // variable.
    previewImage_ = std::move(copy);
    p->UPDATE(&previewImage_, previewImage_.width(), previewImage_.height(), path);
}

// Yields an empty string when there is no list, no selection or a value that is not text; the
// commands treat these cases alike and do nothing.
QString FINDIMAGEWIN::selectedPath() const
{
    const gui::ListBox *list = results();
    const QVariant value = list ? list->selectedValue() : QVariant();
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void FINDIMAGEWIN::dropSelected()
{
    if (gui::ListBox *list = results()) {
        const int row = list->selectedRow();
        // takeItem hands over ownership of the row, so it has to be deleted here.
        if (row >= 0)
            delete list->takeItem(row);
    }
}

QString FINDIMAGEWIN::targetFor(const QString &path, const QString &caption)
{
    QString folder;
    if (!SELECTFOLDER(this, caption, folder))
        return {};
    // Nothing is put between the two parts, so the folder must already end with a separator.
    return folder + QFileInfo(path).fileName();
}

void FINDIMAGEWIN::COPYFILE()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    const QString target = targetFor(path, QStringLiteral("Select folder to copy selected file"));
    if (target.isEmpty())
        return;
    if (sys::pathStatus(target).exists
        && !CONFIRMDELETE(this, QStringLiteral("File : ") + target + QStringLiteral(" exist and will be overwritten.")))
        return;
    if (!SAFECOPY(path, target))
        ERRMESSAGE(this, QStringLiteral("Unable to copy file ") + path + QStringLiteral(" to ") + target + SDKERRSTRING());
}

// Each failure returns before the row is dropped, so the list keeps showing the file at its old
// path as long as it is still there.
void FINDIMAGEWIN::MOVEFILE()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    const QString target = targetFor(path, QStringLiteral("Select folder to move selected file"));
    if (target.isEmpty())
        return;
    // Cutting the file name off the target gives back the chosen folder for the message:
    // "/pics/a.jpg" has 11 characters, and without the 5 of "a.jpg" it leaves "/pics/".
    const QString folder = target.left(target.size() - QFileInfo(path).fileName().size());
    if (sys::pathStatus(target).exists) {
        if (!CONFIRMDELETE(this, QStringLiteral("File : ") + target + QStringLiteral(" exist and will be overwritten.")))
            return;
        if (!SAFECOPY(path, target)) {
            ERRMESSAGE(this, QStringLiteral("Unable to copy file ") + path + QStringLiteral(" to ") + target + SDKERRSTRING());
            return;
        }
        if (!sys::deleteFile(path)) {
            ERRMESSAGE(this, QStringLiteral("Unable to delete file ") + path + QStringLiteral(" from original location ")
                                 + SDKERRSTRING());
            return;
        }
    } else if (!sys::moveFile(path, target)) {
        ERRMESSAGE(this, QStringLiteral("Unable to move file ") + path + QStringLiteral(" to ") + folder + SDKERRSTRING());
        return;
    }
    dropSelected();
}

void FINDIMAGEWIN::REMOVEFILE()
{
    const QString path = selectedPath();
    if (path.isEmpty())
        return;
    if (!CONFIRMDELETE(this, QStringLiteral("Selected file(s) will be removed and they cannot be restored later.")))
        return;
    if (!sys::deleteFile(path)) {
        ERRMESSAGE(this, QStringLiteral("Unable to delete file ") + path + SDKERRSTRING());
        return;
    }
    dropSelected();
}

void FINDIMAGEWIN::FILEPROPERTIES()
{
    const QString path = selectedPath();
    // The leading :: is needed because the member of the same name hides the free function.
    if (!path.isEmpty())
        ::FILEPROPERTIES(this, path);
}
