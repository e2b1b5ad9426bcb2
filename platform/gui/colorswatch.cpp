/*
 * Keeps one colour, paints it inside the frame, and replaces it only when the colour dialog
 * returns a valid choice.
 */
#include "platform/gui/colorswatch.h"

#include "platform/gui/uiseam.h"

#include <QPainter>

namespace gui {

ColorSwatch::ColorSwatch(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMinimumSize(16, 12);
}

void ColorSwatch::setColor(const QColor &color)
{
    color_ = color;
    update();
}

bool ColorSwatch::change(QWidget *owner)
{
    const std::optional<QColor> chosen = colorDialog(owner ? owner : window(), color_);
    if (!chosen || !chosen->isValid())
        return false;
    // Rebuilding the colour from its three components drops any transparency the dialog returned.
    setColor(QColor(chosen->red(), chosen->green(), chosen->blue()));
    return true;
}

bool ColorSwatch::changeInto(QWidget *owner, int &red, int &green, int &blue)
{
    if (!change(owner))
        return false;
    red = color_.red();
    green = color_.green();
    blue = color_.blue();
    return true;
}

// The inner block ends the first painter before QFrame opens its own, as a widget allows one
// active painter at a time.
void ColorSwatch::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        p.fillRect(contentsRect(), color_);
    }
    QFrame::paintEvent(event);
}

} // namespace gui
