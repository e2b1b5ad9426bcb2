/*
 * Holds free functions that tool windows share for building their tabs, saving and loading
 * settings and opening help. They keep no state of their own; the system database and the shell
 * services are fetched on each call, and either may be absent. What is saved is left to the
 * caller's store function.
 */
#include "batch/toolwindow.h"

#include "foundation/lumetrasysserver.h"
#include "foundation/messages.h"
#include "foundation/nameentry.h"
#include "foundation/savedsettings.h"
#include "foundation/shellservices.h"
#include "platform/gui/tabcontrol.h"

void appendToolPages(gui::TabControl *tab, const QList<std::pair<QWidget *, QString>> &pages)
{
    if (!tab)
        return;
    for (const auto &[page, caption] : pages)
        tab->appendPage(page, caption);
    tab->setCurrentIndex(0);
    // Appending shows each page; only the current one may stay visible in the stack.
    for (int i = 1; i < tab->count(); ++i)
        tab->page(i)->hide();
}

void saveToolSettings(QWidget *owner, const std::function<bool(LUMETRASYSSERVER &, const QString &)> &store)
{
    GETNAMEWIN prompt(owner);
    prompt.setCaption(QStringLiteral("Settings Description ..."));
    // Any result other than 1 counts as cancelled, and store is not called.
    if (prompt.showModal() != 1)
        return;
    QString description = prompt.THENAME();
    if (description.isEmpty())
        description = QStringLiteral("No description entered");
    LUMETRASYSSERVER *server = systemDatabase();
    // Settings the user meant to keep must not be lost unseen (a full disk, a locked or damaged
    // system database).
    if (!server || !store(*server, description))
        ERRORMSG(owner, QStringLiteral("Fail to save settings") +
                            (server && !server->LASTERRORMESSAGE().isEmpty()
                                 ? QStringLiteral("\r\nError: ") + server->LASTERRORMESSAGE()
                                 : QString()));
}

bool loadToolSettings(QWidget *owner, const QString &kind, rt::Value &values)
{
    LUMETRASYSSERVER *server = systemDatabase();
    if (!server)
        return false;
    const rt::Value record = LOADSETTINGS(owner, kind, *server);
    // An empty or non-array record means nothing was picked; values is then left untouched, so the
    // caller keeps its current settings.
    if (!record.isArray() || record.size() == 0)
        return false;
    values = record;
    return true;
}

void showToolHelp(const QString &topic)
{
    // Without shell services the request is silently dropped.
    if (ShellServices *shell = shellServices())
        shell->SHOWHELPTOPIC(topic);
}
