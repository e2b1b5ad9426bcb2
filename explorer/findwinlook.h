// What the two find windows (image files, archive records) share in their set-up: the preview
// control their templates name, and the white panes of the preview and of the counters.
#pragma once

#include "platform/gui/dialog.h"

class QWidget;

namespace findwin {

// Makes the template's PREVIEWFT control a real preview.
gui::ControlFactories previewFactory();

// Paints the preview pane and the "searched" and "found" counters white; any may be missing.
void whitenPanes(QWidget *preview, QWidget *searched, QWidget *found);

} // namespace findwin
