#include "explorer/findwinlook.h"

#include "engine/previewft.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace {

void whiteBackground(QWidget *w, const QColor &textColor)
{
    if (!w)
        return;
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, textColor);
    w->setPalette(p);
}

} // namespace

namespace findwin {

gui::ControlFactories previewFactory()
{
    return {{QStringLiteral("PREVIEWFT"), [](QWidget *parent) { return new PREVIEWFT(parent); }}};
}

void whitenPanes(QWidget *preview, QWidget *searched, QWidget *found)
{
    whiteBackground(preview, Qt::black);
    // The colour the old library numbers 1.
    const QColor counterText(0, 0, 128);
    whiteBackground(searched, counterText);
    whiteBackground(found, counterText);
}

} // namespace findwin
