/*
 * Asks for the slide show's pause and looping, and copies the controls into interval_ and looped_
 * only on OK.
 */
#include "explorer/definepausewin.h"

#include <QCheckBox>
#include <QSlider>

DEFINEPAUSEWIN::DEFINEPAUSEWIN(QWidget *owner) : gui::Dialog(QStringLiteral("DEFINEPAUSEWIN"), owner)
{
    setCaption(QStringLiteral("Slide show"));
    if (QSlider *s = slider()) {
        s->setRange(1, 30);
        s->setTickPosition(QSlider::TicksBelow);
        s->setTickInterval(1);
    }
    // Within a constructor this virtual call runs this class's own POSTINIT.
    POSTINIT();
}

void DEFINEPAUSEWIN::POSTINIT()
{
    interval_ = 5;
    if (QSlider *s = slider())
        s->setValue(5);
    if (QCheckBox *b = loopBox())
        b->setChecked(true);
}

QSlider *DEFINEPAUSEWIN::slider() const
{
    return control<QSlider>(QStringLiteral("OHS"));
}

QCheckBox *DEFINEPAUSEWIN::loopBox() const
{
    return control<QCheckBox>(QStringLiteral("_LOOP"));
}

void DEFINEPAUSEWIN::PBOK()
{
    // Without a slider the pause is 5; without a check box the show does not loop.
    interval_ = slider() ? slider()->value() : 5;
    looped_ = loopBox() && loopBox()->isChecked();
    closeWith(1);
}

void DEFINEPAUSEWIN::PBCANCEL()
{
    closeWith(-1);
}
