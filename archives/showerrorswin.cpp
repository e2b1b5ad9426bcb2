/*
 * The constructor fills the list box with the given texts, and closing returns -1 whatever was
 * listed, as there is no result to hand back.
 */
#include "archives/showerrorswin.h"

#include "platform/gui/listbox.h"

SHOWERRORSWIN::SHOWERRORSWIN(QWidget *owner, const QStringList &errors)
    : gui::Dialog(QStringLiteral("SHOWERRORSWIN"), owner)
{
    setCaption(QStringLiteral("Errors:"));
    POSTINIT(errors);
}

void SHOWERRORSWIN::POSTINIT(const QStringList &errors)
{
    if (gui::ListBox *list = control<gui::ListBox>(QStringLiteral("ERRORSLB")))
        for (const QString &text : errors)
            list->addEntry(text, text);
}

void SHOWERRORSWIN::PBCLOSE()
{
    closeWith(-1);
}
