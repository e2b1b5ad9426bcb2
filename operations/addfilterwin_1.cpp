/*
 * Lets the user edit one convolution filter as text fields and hands the result back as runtime
 * values. POSTINIT fills the fields from {description, {kernel, level}}, and PBOK reads them into
 * description_ and results_ before closing with 1. results_ has the same {kernel, level} shape as
 * the second item of a stored filter, so it can be edited again later.
 */
#include "operations/addfilterwin_1.h"

#include "operations/filtereditors.h"
#include "operations/storedfilters.h"
#include "platform/gui/edits.h"

#include <QLineEdit>

using namespace filtereditors;

ADDFILTERWIN_1::ADDFILTERWIN_1(QWidget *owner, const rt::Value &filter)
    : gui::Dialog(QStringLiteral("ADDFILTERWIN_1"), owner)
{
    // Place 25 is the middle of the 7 x 7 kernel: three full rows (21 places) and then the fourth
    // place of row 4.
    markCentre(coefficientEdit(25));
    setCaption(QString());
    POSTINIT(filter);
}

QLineEdit *ADDFILTERWIN_1::coefficientEdit(int k) const
{
    return control<QLineEdit>(QStringLiteral("COEF%1").arg(k));
}

QLineEdit *ADDFILTERWIN_1::descriptionEdit() const
{
    return control<QLineEdit>(QStringLiteral("FILTERDESC"));
}

QLineEdit *ADDFILTERWIN_1::levelEdit() const
{
    return control<QLineEdit>(QStringLiteral("FLEVEL"));
}

void ADDFILTERWIN_1::POSTINIT(const rt::Value &filter)
{
    // An array of any size but 2 counts as no filter, so the description starts empty and the
    // values come from newConvolutionFilterValues.
    const bool stored = filter.isArray() && filter.size() == 2;
    const rt::Value values = stored ? filter.at(1) : newConvolutionFilterValues();
    const rt::Value kernel = values.at(0);
    if (descriptionEdit())
        descriptionEdit()->setText(stored ? filter.at(0).toString() : QString());
    for (int k = 1; k <= convolutionKernelPlaces; ++k)
        formatNumberEdit(coefficientEdit(k), numberAt(kernel, k - 1, 0.0));
    formatNumberEdit(levelEdit(), numberAt(values, 1, 1.0));
}

void ADDFILTERWIN_1::PBOK()
{
    description_ = descriptionFrom(descriptionEdit());
    // Places after the kernel stay empty, whatever the stored array held there.
    rt::Value coefficients = rt::Value::arrayOfSize(convolutionCoefficientPlaces);
    // Edits count from 1 and array places from 0, so COEF1 goes to place 0 and COEF49 to place 48.
    for (int k = 1; k <= convolutionKernelPlaces; ++k)
        coefficients.set(k - 1, gui::numberIn(coefficientEdit(k)));
    results_ = rt::Value::array({coefficients, gui::numberIn(levelEdit())});
    closeWith(1);
}

void ADDFILTERWIN_1::PBCANCEL()
{
    closeWith(-1);
}
