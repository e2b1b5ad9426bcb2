/*
 * Lets the user pick a resize type and a target size. POSTINIT fills the list and the edits, and
 * each new selection updates resizeType_, from which ADJUSTCONTROLS works out which edits are
 * open. The sizes are read only at OK, but the type is stored as soon as it is selected.
 */
#include "operations/resizewin.h"

#include "engine/geometry.h"
#include "foundation/valuehelpers.h"
#include "platform/gui/edits.h"

#include <QComboBox>
#include <QLineEdit>

#include <cstdlib>

RESIZEWIN::RESIZEWIN(QWidget *owner, const rt::Value &extra)
    : gui::Dialog(QStringLiteral("RESIZEWIN"), owner), extra_(extra)
{
    POSTINIT();
}

QComboBox *RESIZEWIN::typeList() const
{
    return control<QComboBox>(QStringLiteral("RESTYPE"));
}

QLineEdit *RESIZEWIN::widthEdit() const
{
    return control<QLineEdit>(QStringLiteral("WIDTH"));
}

QLineEdit *RESIZEWIN::heightEdit() const
{
    return control<QLineEdit>(QStringLiteral("HEIGHT"));
}

void RESIZEWIN::POSTINIT()
{
    int startWidth = 0;
    int startHeight = 0;
    // Anything other than an array of at least two values leaves both sizes at 0.
    if (extra_.isArray() && extra_.size() >= 2) {
        startWidth = int(extra_.at(0).toInt());
        startHeight = int(extra_.at(1).toInt());
    }
    if (QComboBox *list = typeList()) {
        list->clear();
        // Each entry carries its type code as item data, which LISTBOXSELECT reads back. The loop
        // relies on the codes running without a gap from BestFit to Stretch.
        for (int type = ResizeType::BestFit; type <= ResizeType::Stretch; ++type)
            list->addItem(GETRESIZETYPEDESC(type), type);
        list->setCurrentIndex(0);
    }
    resizeType_ = ResizeType::BestFit;
    const std::pair<QLineEdit *, int> sizes[] = {{widthEdit(), startWidth}, {heightEdit(), startHeight}};
    for (const auto &[edit, value] : sizes) {
        gui::setNumericFormat(edit, 5, 0);
        gui::setNumber(edit, value);
    }
    ADJUSTCONTROLS();
}

void RESIZEWIN::ADJUSTCONTROLS()
{
    // Fixed width leaves the height to the aspect ratio, fixed height the width.
    const bool widthOn = resizeType_ != ResizeType::FixedHeight;
    const bool heightOn = resizeType_ != ResizeType::FixedWidth;
    const std::pair<QLineEdit *, bool> states[] = {{widthEdit(), widthOn}, {heightEdit(), heightOn}};
    for (const auto &[edit, on] : states) {
        if (!edit)
            continue;
        // The number is dropped, not just greyed out. Switching from fixed width back to best fit
        // enables an empty height edit; the start value does not return.
        if (!on)
            edit->clear();
        edit->setEnabled(on);
    }
}

void RESIZEWIN::LISTBOXSELECT(const gui::ControlEvent &event)
{
    if (event.name != QLatin1String("RESTYPE") || !typeList())
        return;
    const QVariant type = typeList()->currentData();
    // Without a current entry the data is invalid and the previous type stays.
    if (type.isValid())
        resizeType_ = type.toInt();
    ADJUSTCONTROLS();
}

void RESIZEWIN::PBOK()
{
    // The sign is dropped, so -640 is handed over as 640.
    width_ = std::abs(gui::intIn(widthEdit()));
    height_ = std::abs(gui::intIn(heightEdit()));
    closeWith(1);
}

void RESIZEWIN::PBCANCEL()
{
    closeWith(-1);
}
