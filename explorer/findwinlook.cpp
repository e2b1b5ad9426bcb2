/*
 * Supplies the factory that turns the PREVIEWFT control of a template into a live widget, and
 * gives the preview pane black text and both counter panes dark blue.
 */
#include "explorer/findwinlook.h"

#include "engine/previewft.h"

#include <QColor>
#include <QWidget>

namespace findwin {

gui::ControlFactories previewFactory()
{
    return {{QStringLiteral("PREVIEWFT"), [](QWidget *parent) { return new PREVIEWFT(parent); }}};
}

void whitenPanes(QWidget *preview, QWidget *searched, QWidget *found)
{
    gui::whitePane(preview, Qt::black);
    // The colour the old library numbers 1.
    const QColor counterText(0, 0, 128);
    gui::whitePane(searched, counterText);
    gui::whitePane(found, counterText);
}

} // namespace findwin
