/*
 * Fills a list with the jobs on offer and preselects the first. The constructor sets the icon and
 * picture, then calls POSTINIT for the list. Cancel closes the dialog with -1, while Help leaves
 * it open and passes a topic to the owner.
 */
#include "shell/selectwizardwin.h"

#include "platform/gui/dispatch.h"
#include "platform/gui/listbox.h"
#include "foundation/resourceclasses.h"

#include <QLabel>

SELECTWIZARDWIN::SELECTWIZARDWIN(QWidget *owner) : gui::Dialog(QStringLiteral("SELECTWIZARDWIN"), owner)
{
    const res::WIZARDICON icon;
    setWindowIcon(icon);
    if (auto *picture = control<QLabel>(QStringLiteral("wizardPicture")))
        picture->setPixmap(res::loadPicture(QStringLiteral("bitmaps"), QStringLiteral("WIZARDB")));
    POSTINIT();
}

void SELECTWIZARDWIN::POSTINIT()
{
    auto *list = control<gui::ListBox>(QStringLiteral("WIZARDLB"));
    if (!list)
        return;
    static const char *const jobs[] = {
        "Convert images to a different format",
        "Resize images",
        "Stamp images with text",
        "Stamp images with another image",
        "Create a contact sheet",
        "Print images thumbnails",
        "Buttonize images",
        "Add border to images",
    };
    int number = 0;
    // The increment comes first, so entries are numbered from 1 while rows count from 0.
    for (const char *job : jobs)
        list->addEntry(QString::fromLatin1(job), ++number);
    list->selectRow(0);
}

void SELECTWIZARDWIN::PBOK()
{
}

void SELECTWIZARDWIN::PBCANCEL()
{
    closeWith(-1);
}

void SELECTWIZARDWIN::PBHELP()
{
    // The owner's method is found by its name at run time, so renaming it there would not fail to
    // compile.
    gui::callOwner(this, QStringLiteral("SHOWHELPTOPIC"), {QStringLiteral("Wizards")});
}
