/*
 * Asks for a level range and the colour channels to equalize. The edits and boxes are filled with
 * defaults during construction, and OK checks the channels first and the range second. A failed
 * check warns and leaves the dialog open with the returned values untouched.
 */
#include "operations/equalizehistogramwin.h"

#include "foundation/messages.h"
#include "platform/gui/edits.h"

#include <QCheckBox>
#include <QLineEdit>

EQUALIZEHISTOGRAMWIN::EQUALIZEHISTOGRAMWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("EQUALIZEHISTOGRAMWIN"), owner)
{
    gui::setEntryPicture(lowEdit(), QStringLiteral("999"));
    gui::setEntryPicture(highEdit(), QStringLiteral("999"));
    setCaption(QStringLiteral("Equalize Histogram"));
    POSTINIT();
}

QLineEdit *EQUALIZEHISTOGRAMWIN::lowEdit() const
{
    return control<QLineEdit>(QStringLiteral("LOWTHRESH"));
}

QLineEdit *EQUALIZEHISTOGRAMWIN::highEdit() const
{
    return control<QLineEdit>(QStringLiteral("HIGHTHRESH"));
}

QCheckBox *EQUALIZEHISTOGRAMWIN::channelBox(const QString &name) const
{
    return control<QCheckBox>(name);
}

// Runs from the constructor, after the entry pictures are set: range 1 to 255, all three channels
// on.
void EQUALIZEHISTOGRAMWIN::POSTINIT()
{
    if (lowEdit())
        lowEdit()->setText(QStringLiteral("1"));
    if (highEdit())
        highEdit()->setText(QStringLiteral("255"));
    for (const char *name : {"RED", "GREEN", "BLUE"}) {
        if (QCheckBox *box = channelBox(QLatin1String(name)))
            box->setChecked(true);
    }
}

void EQUALIZEHISTOGRAMWIN::PBOK()
{
    // A box that cannot be found counts as not ticked.
    auto checked = [this](const char *name) {
        QCheckBox *box = channelBox(QLatin1String(name));
        return box && box->isChecked();
    };
    const bool red = checked("RED");
    const bool green = checked("GREEN");
    const bool blue = checked("BLUE");
    if (!red && !green && !blue) {
        WARNINGMSG(this, QStringLiteral("Define at least one color channel"));
        return;
    }
    const int low = gui::intIn(lowEdit());
    const int high = gui::intIn(highEdit());
    // Both ends may be equal and 0 is accepted: 0 to 0 and 10 to 255 pass, while 200 to 100 and 0
    // to 256 are refused.
    if (low < 0 || low > high || high > 255) {
        WARNINGMSG(this, QStringLiteral("Low threshold must be greater than 0 and less than high threshold. High "
                                        "threshold must be less than or equal to 255"));
        return;
    }
    // Only an accepted entry becomes the values handed back.
    red_ = red;
    green_ = green;
    blue_ = blue;
    low_ = low;
    high_ = high;
    closeWith(1);
}

void EQUALIZEHISTOGRAMWIN::PBCANCEL()
{
    closeWith(-1);
}
