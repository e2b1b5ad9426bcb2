/*
 * Edits one matrix filter: POSTINIT spreads its description and values over the controls, and PBOK
 * collects them into description_ and results_ before closing with 1. Both use the same order: the
 * nine coefficients at 0, the channels at 1 to 3, ZERO at 4, FEEDBACK at 5 and the factor at 6.
 * Cancelling closes with -1 and leaves both members as they were.
 */
#include "operations/addfilterwin.h"

#include "operations/filtereditors.h"
#include "operations/storedfilters.h"
#include "platform/gui/edits.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace filtereditors;

namespace {
const char *const channelNames[] = {"RED", "GREEN", "BLUE"};
}

ADDFILTERWIN::ADDFILTERWIN(QWidget *owner, const rt::Value &filter)
    : gui::Dialog(QStringLiteral("ADDFILTERWIN"), owner)
{
    markCentre(coefficientEdit(5));
    setCaption(QStringLiteral("Dialog Caption"));
    POSTINIT(filter);
}

// Controls count from 1 and the stored array from 0, so COEF5, the middle of the nine, holds
// element 4.
QLineEdit *ADDFILTERWIN::coefficientEdit(int k) const
{
    return control<QLineEdit>(QStringLiteral("COEF%1").arg(k));
}

QLineEdit *ADDFILTERWIN::descriptionEdit() const
{
    return control<QLineEdit>(QStringLiteral("FILTERDESC"));
}

QLineEdit *ADDFILTERWIN::factorEdit() const
{
    return control<QLineEdit>(QStringLiteral("FEEDBACKFACTOR"));
}

QCheckBox *ADDFILTERWIN::box(const QString &name) const
{
    return control<QCheckBox>(name);
}

void ADDFILTERWIN::POSTINIT(const rt::Value &filter)
{
    // Anything but a pair of description and values opens as a new filter.
    const bool stored = filter.isArray() && filter.size() == 2;
    // A stored filter missing a value shows that value as a new filter has it.
    const rt::Value defaults = newMatrixFilterValues();
    const rt::Value values = stored ? filter.at(1) : defaults;
    const rt::Value coefficients = values.at(0);

    if (descriptionEdit())
        descriptionEdit()->setText(stored ? filter.at(0).toString() : QString());
    for (int k = 1; k <= 9; ++k)
        formatNumberEdit(coefficientEdit(k), numberAt(coefficients, k - 1, 0.0));
    for (int i = 0; i < 3; ++i) {
        if (QCheckBox *b = box(QLatin1String(channelNames[i])))
            b->setChecked(logicalAt(values, i + 1, defaults.at(i + 1).toBool()));
    }
    if (QCheckBox *b = box(QStringLiteral("ZERO")))
        b->setChecked(logicalAt(values, 4, false));
    // Has to follow the channel boxes, whose state it reads.
    updateZero();
    if (QCheckBox *b = box(QStringLiteral("FEEDBACK")))
        b->setChecked(logicalAt(values, 5, false));
    formatNumberEdit(factorEdit(), numberAt(values, 6, 1.0));
}

// ZERO can be changed only while at least one channel is off; a missing box counts as off. Only
// the enabling changes: a tick set earlier stays, and PBOK still stores it.
void ADDFILTERWIN::updateZero()
{
    bool all = true;
    for (const char *name : channelNames) {
        QCheckBox *b = box(QLatin1String(name));
        all = all && b && b->isChecked();
    }
    if (QCheckBox *zero = box(QStringLiteral("ZERO")))
        zero->setEnabled(!all);
}

void ADDFILTERWIN::BUTTONCLICK(const gui::ControlEvent &)
{
    updateZero();
}

void ADDFILTERWIN::PBOK()
{
    description_ = descriptionFrom(descriptionEdit());
    rt::Value coefficients = rt::Value::arrayOfSize(9);
    for (int k = 1; k <= 9; ++k)
        coefficients.set(k - 1, gui::numberIn(coefficientEdit(k)));
    auto checked = [this](const char *name) {
        QCheckBox *b = box(QLatin1String(name));
        return b && b->isChecked();
    };
    // A change of this order needs the same change in POSTINIT's indexes.
    results_ = rt::Value::array({coefficients, checked("RED"), checked("GREEN"), checked("BLUE"), checked("ZERO"),
                                 checked("FEEDBACK"), gui::numberIn(factorEdit())});
    closeWith(1);
}

void ADDFILTERWIN::PBCANCEL()
{
    closeWith(-1);
}
