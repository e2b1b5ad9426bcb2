/*
 * Collects four band widths and a colour from the user. Widths become the returned values only
 * when OK reads the edits, whereas a changed colour goes straight into the colour members and the
 * swatch is repainted from them. While SAMESIZE is ticked, button and edit events keep the three
 * other widths equal to TOP, so OK can read all four edits alike.
 */
#include "operations/defineborderwin.h"

#include "platform/gui/colorswatch.h"
#include "platform/gui/edits.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

const char *const followers[] = {"BOTTOM", "LEFT", "RIGHT"};

gui::DialogStyle borderStyle()
{
    gui::DialogStyle s;
    s.centred = false;
    return s;
}

} // namespace

DEFINEBORDERWIN::DEFINEBORDERWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("DEFINEBORDERWIN"), owner, borderStyle())
{
    for (const char *name : {"TOP", "BOTTOM", "LEFT", "RIGHT"})
        gui::setEntryPicture(edit(QLatin1String(name)), QStringLiteral("99"));
    setCaption(QStringLiteral("Add Border ..."));
    // A virtual call made in a constructor runs this class's version, so an override in a derived
    // class would not be reached from here.
    POSTINIT();
}

QLineEdit *DEFINEBORDERWIN::edit(const QString &name) const
{
    return control<QLineEdit>(name);
}

QCheckBox *DEFINEBORDERWIN::sameSizeBox() const
{
    return control<QCheckBox>(QStringLiteral("SAMESIZE"));
}

gui::ColorSwatch *DEFINEBORDERWIN::swatch() const
{
    return control<gui::ColorSwatch>(QStringLiteral("BORDERCOLOR"));
}

void DEFINEBORDERWIN::POSTINIT()
{
    red_ = green_ = blue_ = 0;
    UPDATEBORDERCOLOR();
}

void DEFINEBORDERWIN::UPDATEBORDERCOLOR()
{
    if (gui::ColorSwatch *s = swatch())
        s->setColor(red_, green_, blue_);
}

void DEFINEBORDERWIN::PBCHANGE()
{
    gui::ColorSwatch *s = swatch();
    if (s && s->changeInto(this, red_, green_, blue_))
        UPDATEBORDERCOLOR();
}

void DEFINEBORDERWIN::copyTopToOthers()
{
    const QString text = edit(QStringLiteral("TOP")) ? edit(QStringLiteral("TOP"))->text() : QString();
    for (const char *name : followers) {
        if (QLineEdit *e = edit(QLatin1String(name)))
            e->setText(text);
    }
}

// Ticking copies TOP at once and locks the followers. With TOP at 5, all three become 5; unticking
// unlocks them but leaves the 5 as a starting value.
void DEFINEBORDERWIN::BUTTONCLICK(const gui::ControlEvent &event)
{
    if (event.name != QLatin1String("SAMESIZE") || !sameSizeBox())
        return;
    const bool same = sameSizeBox()->isChecked();
    if (same)
        copyTopToOthers();
    for (const char *name : followers) {
        if (QLineEdit *e = edit(QLatin1String(name)))
            e->setEnabled(!same);
    }
}

// Only a change of TOP is passed on, so text written into a follower starts no further copying.
void DEFINEBORDERWIN::EDITCHANGE(const gui::ControlEvent &event)
{
    if (event.name == QLatin1String("TOP") && sameSizeBox() && sameSizeBox()->isChecked())
        copyTopToOthers();
}

void DEFINEBORDERWIN::PBOK()
{
    top_ = gui::intIn(edit(QStringLiteral("TOP")));
    bottom_ = gui::intIn(edit(QStringLiteral("BOTTOM")));
    left_ = gui::intIn(edit(QStringLiteral("LEFT")));
    right_ = gui::intIn(edit(QStringLiteral("RIGHT")));
    closeWith(1);
}

void DEFINEBORDERWIN::PBCANCEL()
{
    closeWith(-1);
}
