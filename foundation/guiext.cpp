/*
 * Works out a font's size in points and keeps the outcome of the font dialog.
 */
#include "foundation/guiext.h"

#include "platform/gui/uiseam.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

int FONT::POINTSIZE() const
{
    // Qt reports -1 here for a font whose size was set in pixels.
    if (pointSizeF() > 0)
        return int(std::lround(pointSizeF()));
    if (pixelSize() > 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        // At 96 dots per inch, 16 pixels give 16 * 72 / 96 = 12 points.
        return int(std::lround(pixelSize() * 72.0 / dpi));
    }
    return QFontInfo(*this).pointSize();
}

STANDARDFONTDIALOG::STANDARDFONTDIALOG(QWidget *owner, const QFont &initial)
    : owner_(owner), font_(initial)
{
}

bool STANDARDFONTDIALOG::SHOW()
{
    const auto choice = gui::fontDialog(owner_, gui::FontChoice{font_, QColor(Qt::black)});
    if (!choice) {
        color_ = QColor();
        return false;
    }
    // Inside this class plain FONT names the method, so the type needs the leading "::".
    font_ = ::FONT(choice->font);
    color_ = choice->color;
    return true;
}
