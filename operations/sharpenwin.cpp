/*
 * The edit holds the working level and the slider follows it: typing reaches the slider through
 * EDITCHANGE, sliding writes the edit through HORIZONTALSLIDE, and PBOK takes the result from the
 * edit alone.
 */
#include "operations/sharpenwin.h"

#include "platform/gui/edits.h"

#include <QLineEdit>
#include <QSlider>

SHARPENWIN::SHARPENWIN(QWidget *owner) : gui::Dialog(QStringLiteral("SHARPENWIN"), owner)
{
    if (QSlider *s = slider())
        s->setRange(1, 100);
    gui::setEntryPicture(levelEdit(), QStringLiteral("999"));
    setCaption(QStringLiteral("Sharpen Image"));
    // Inside a constructor this call reaches this class's POSTINIT, never an override in a derived
    // class.
    POSTINIT();
}

QLineEdit *SHARPENWIN::levelEdit() const
{
    return control<QLineEdit>(QStringLiteral("SHARPEN"));
}

QSlider *SHARPENWIN::slider() const
{
    return control<QSlider>(QStringLiteral("SHARPENSL"));
}

void SHARPENWIN::POSTINIT()
{
    if (levelEdit())
        levelEdit()->setText(QStringLiteral("50"));
}

void SHARPENWIN::EDITCHANGE(const gui::ControlEvent &event)
{
    if (event.name != QLatin1String("SHARPEN") || !levelEdit())
        return;
    // A typed 250 is replaced by 100. Low values stay as typed, and the slider bounds itself, so 0
    // puts it at 1.
    if (gui::numberIn(levelEdit()) > 100)
        levelEdit()->setText(QStringLiteral("100"));
    if (slider())
        slider()->setValue(gui::intIn(levelEdit()));
}

void SHARPENWIN::HORIZONTALSLIDE(const gui::ControlEvent &event)
{
    if (levelEdit())
        levelEdit()->setText(QString::number(event.position));
}

void SHARPENWIN::PBOK()
{
    level_ = gui::intIn(levelEdit());
    closeWith(1);
}

void SHARPENWIN::PBCANCEL()
{
    closeWith(-1);
}
