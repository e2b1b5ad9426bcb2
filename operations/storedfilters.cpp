/*
 * Supplies the starting values of new filters, fetches a chosen one from the server and packs it
 * into an editing command. The matrix flag selects the kind in both the dialog and the command, so
 * chooseStoredFilter and storedFilterCommand must get the same one.
 */
#include "operations/storedfilters.h"

#include "engine/actions.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/messages.h"
#include "operations/filterswin.h"

rt::Value newMatrixFilterValues()
{
    rt::Value coefficients = rt::Value::arrayOfSize(9);
    for (qsizetype i = 0; i < 9; ++i)
        coefficients.set(i, 0.0);
    return rt::Value::array({coefficients, true, true, true, false, false, 1.0});
}

rt::Value newConvolutionFilterValues()
{
    rt::Value coefficients = rt::Value::arrayOfSize(convolutionCoefficientPlaces);
    // Only the 49 kernel places are set to zero; the other 50 stay as arrayOfSize made them.
    for (qsizetype i = 0; i < convolutionKernelPlaces; ++i)
        coefficients.set(i, 0.0);
    return rt::Value::array({coefficients, 1.0});
}

bool chooseStoredFilter(QWidget *owner, bool matrix, LUMETRASYSSERVER &server, StoredFilter &filter)
{
    FILTERSWIN dialog(owner, matrix, &server);
    if (dialog.showModal() != 1)
        return false;
    const QString key = dialog.FILTERKEY();
    const rt::Value values = server.GETINFO(key);
    // Checked before filter is touched, so after Cancel or an error the caller's filter keeps its
    // former contents.
    if (!values.isArray() || values.size() == 0) {
        ERRORMSG(owner, QStringLiteral("An error occured - cannot retrieve filter information"));
        return false;
    }
    filter.key = key;
    filter.description = server.GETDESC(key);
    filter.values = values;
    return true;
}

rt::Value storedFilterCommand(bool matrix, const StoredFilter &filter)
{
    const int action = matrix ? Action::ApplyFilter : Action::ApplyConvolutionFilter;
    const QString description = GETACTIONDESC(action) + QStringLiteral(" - ") + filter.description;
    return buildCommand(action, description, [&filter](const char *) { return filter.values; });
}
