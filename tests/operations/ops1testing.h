// Helpers of the overlay, resize and rotate dialog tests.
#pragma once

#include "common/modal.h"

#include <QApplication>
#include <QString>
#include <QTimer>

#include <functional>

class QComboBox;
class QWidget;

namespace ops1 {

// Runs action on the modal dialog of type T as soon as it is shown (the caller then opens it
// with showModal()). The action must end the dialog.
using testutil::onModal;

// Shows the window at its own size and checks that labels and buttons are not narrower than
// their texts, controls do not overlap and nothing sticks out of the window. With
// LUMETRA_SCREENSHOT_DIR set, the window's picture is saved there as <name>.png.
void checkLayout(QWidget *window, const QString &name);

// Picks an entry of a drop-down list as a user does: opens the list and clicks the entry.
void chooseEntry(QComboBox *list, int index);

// A file that exists (not an image), removed when the test program ends.
QString existingFile();

} // namespace ops1
