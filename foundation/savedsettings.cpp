/*
 * Fills a list box with descriptions and keys read from the server and runs it as a modal picker.
 * The constructor fills the list before the dialog is shown; Load keeps the selected key and
 * closes with 1, the one result after which LOADSETTINGS asks the server for the record. Removing
 * leaves the dialog open and reads the list again, so the rows follow the server.
 */
#include "foundation/savedsettings.h"

#include "foundation/lumetrasysserver.h"
#include "foundation/messages.h"
#include "platform/gui/listbox.h"

namespace {
gui::DialogStyle settingsStyle()
{
    gui::DialogStyle s;
    s.centred = false;
    return s;
}
} // namespace

SETTINGSWIN::SETTINGSWIN(QWidget *owner, const QString &kind, LUMETRASYSSERVER &server)
    : gui::Dialog(QStringLiteral("SETTINGSWIN"), owner, settingsStyle()), server_(server)
{
    setCaption(QStringLiteral("Dialog Caption"));
    POSTINIT(kind);
}

gui::ListBox *SETTINGSWIN::list() const
{
    return control<gui::ListBox>(QStringLiteral("SETTINGS"));
}

void SETTINGSWIN::POSTINIT(const QString &kind)
{
    kind_ = kind;
    fill();
}

void SETTINGSWIN::fill()
{
    gui::ListBox *box = list();
    if (!box)
        return;
    box->clearEntries();
    // Only the exact text "HTML" picks the web-page list; every other kind gets the batch list.
    const rt::Value pairs = kind_ == QLatin1String("HTML") ? server_.GETALLHTMLDESC() : server_.GETALLBATCHDESC();
    for (qsizetype i = 0; i < pairs.size(); ++i)
        box->addEntry(pairs.at(i).at(0).toString().trimmed(), pairs.at(i).at(1).toString());
}

void SETTINGSWIN::PBLOAD()
{
    if (!list() || list()->selectedRow() < 0) {
        ERRORMSG(this, QStringLiteral("Select settings to load"));
        return;
    }
    // Kept before closing, since LOADSETTINGS fetches it through KEY() once the modal run has
    // ended.
    key_ = list()->selectedValue().toString();
    closeWith(1);
}

void SETTINGSWIN::PBREMOVE()
{
    if (!list() || list()->selectedRow() < 0) {
        ERRORMSG(this, QStringLiteral("Select settings to remove"));
        return;
    }
    server_.REMOVEFILTER(list()->selectedValue().toString());
    fill();
}

void SETTINGSWIN::PBCANCEL()
{
    closeWith(-1);
}

rt::Value LOADSETTINGS(QWidget *owner, const QString &kind, LUMETRASYSSERVER &server)
{
    SETTINGSWIN dialog(owner, kind, server);
    dialog.setCaption(QStringLiteral("Saved Settings"));
    if (dialog.showModal() != 1)
        return rt::Value::array();
    const rt::Value info = server.GETINFO(dialog.KEY());
    return info.isArray() ? info : rt::Value::array();
}
