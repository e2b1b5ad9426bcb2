/*
 * Shows the stored filters of one kind and lets the user apply, add, edit or delete them. The kind
 * is fixed at construction and decides which server list is read, which editor opens and which
 * append call is used. Add, edit and delete write to the server and then reload the list from it,
 * so the list box holds no state of its own. Apply alone keeps a key and closes with 1.
 */
#include "operations/filterswin.h"

#include "foundation/lumetrasysserver.h"
#include "foundation/messages.h"
#include "foundation/shellservices.h"
#include "operations/addfilterwin.h"
#include "operations/addfilterwin_1.h"
#include "platform/gui/listbox.h"

namespace {

// Runs the editor on a new filter (filter nil) or on {description, values}; true after OK.
template <class Editor>
bool runEditor(QWidget *owner, const QString &caption, const rt::Value &filter, QString &description,
               rt::Value &results)
{
    // Both editor classes fit this template because they offer the same constructor and result
    // methods. The results are fetched while the editor still exists, and the output arguments
    // stay untouched unless it closed with 1.
    Editor editor(owner, filter);
    editor.setCaption(caption);
    if (editor.showModal() != 1)
        return false;
    description = editor.DESCRIPTION();
    results = editor.RESULTS();
    return true;
}

} // namespace

FILTERSWIN::FILTERSWIN(QWidget *owner, const rt::Value &kind, LUMETRASYSSERVER *server)
    : gui::Dialog(QStringLiteral("FILTERSWIN"), owner), server_(server ? server : systemDatabase())
{
    setCaption(QStringLiteral("Available Filters ..."));
    POSTINIT(kind);
}

gui::ListBox *FILTERSWIN::list() const
{
    return control<gui::ListBox>(QStringLiteral("FILTERS"));
}

void FILTERSWIN::POSTINIT(const rt::Value &kind)
{
    // Anything but a logical false selects matrix filters, so the default nil does too.
    matrix_ = !kind.isLogical() || kind.toBool();
    setCaption(matrix_ ? QStringLiteral("Available Filters ...") : QStringLiteral("Available Convolution Filters ..."));
    REFRESHLIST();
}

void FILTERSWIN::REFRESHLIST()
{
    gui::ListBox *box = list();
    if (!box)
        return;
    // Cleared before the server test, so without a server the list is empty instead of stale.
    box->clearEntries();
    if (!server_)
        return;
    // Each pair is {text shown, key}; the key becomes the entry's value, which selectedKey reads
    // back.
    const rt::Value pairs = matrix_ ? server_->GETALLFILTERDESC() : server_->GETALLCFILTERDESC();
    for (qsizetype i = 0; i < pairs.size(); ++i)
        box->addEntry(pairs.at(i).at(0).toString(), pairs.at(i).at(1).toString());
}

QString FILTERSWIN::selectedKey()
{
    // The row is tested first because there may be no selection, for example after a refresh.
    // Callers can return silently on an empty key, since the user has already been told.
    const QString key = list() && list()->selectedRow() >= 0 ? list()->selectedValue().toString() : QString();
    if (key.isEmpty())
        ERRORMSG(this, QStringLiteral("Select a filter"));
    return key;
}

void FILTERSWIN::PBAPPLY()
{
    const QString key = selectedKey();
    if (key.isEmpty())
        return;
    key_ = key;
    closeWith(1);
}

bool FILTERSWIN::editFilter(const rt::Value &filter, QString &description, rt::Value &results)
{
    // PBADD passes nil and PBEDIT an array, so the array test alone tells a new filter from an
    // existing one.
    const bool fresh = !filter.isArray();
    if (matrix_)
        return runEditor<ADDFILTERWIN>(this, fresh ? QStringLiteral("Add new filter") : QStringLiteral("Edit filter"),
                                       filter, description, results);
    return runEditor<ADDFILTERWIN_1>(this,
                                     fresh ? QStringLiteral("Add new convolutional filter")
                                           : QStringLiteral("Edit Convolutional Filter"),
                                     filter, description, results);
}

void FILTERSWIN::PBADD()
{
    QString description;
    rt::Value results;
    if (!editFilter(rt::Value(), description, results))
        return;
    if (server_) {
        if (matrix_)
            server_->APPENDNEWFILTER(description, results);
        else
            server_->APPENDNEWCFILTER(description, results);
    }
    REFRESHLIST();
}

void FILTERSWIN::PBEDIT()
{
    const QString key = selectedKey();
    if (key.isEmpty() || !server_)
        return;
    QString description;
    rt::Value results;
    // The editor works on the description and values just fetched; cancelling it leaves the stored
    // filter as it was.
    if (!editFilter(rt::Value::array({server_->GETDESC(key), server_->GETINFO(key)}), description, results))
        return;
    server_->UPDATEFILTER(key, description, results);
    REFRESHLIST();
}

void FILTERSWIN::PBDELETE()
{
    const QString key = selectedKey();
    if (key.isEmpty() || !server_)
        return;
    server_->REMOVEFILTER(key);
    REFRESHLIST();
}

void FILTERSWIN::PBCANCEL()
{
    closeWith(-1);
}
