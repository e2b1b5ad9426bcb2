#include "archives/addimageswin.h"

#include "foundation/dirtv.h"
#include "foundation/messages.h"
#include "platform/system/filenames.h"

#include <QCheckBox>
#include <QLabel>

ADDIMAGESWIN::ADDIMAGESWIN(QWidget *owner) : ImageFilePicker(QStringLiteral("ADDIMAGESWIN"), owner)
{
    setCaption(QStringLiteral("Select Images to Add ..."));
    gui::whitePane(control<QLabel>(QStringLiteral("SELFT")));
    // The archive keeps each file's name as UTF-8 text: a name with other bytes would be stored
    // altered, and its record could never find the file again.
    setRefusal(sys::hasUndecodableBytes,
               QStringLiteral("These files are not added: their names are not valid text, and the archive "
                              "stores every name as text."));
    POSTINIT();
}

void ADDIMAGESWIN::selectionChanged()
{
    if (QLabel *count = control<QLabel>(QStringLiteral("SELFT")))
        count->setText(QString::number(choice().paths().size()));
}

void ADDIMAGESWIN::PBREFRESH()
{
    if (DIRTV *tree = folderTree())
        tree->BUILDTREE();
    setCurrentFolder(QString());
}

void ADDIMAGESWIN::PBADD()
{
    if (choice().paths().isEmpty()) {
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
