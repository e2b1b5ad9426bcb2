// Helpers of the splitter and contact sheet tests.
#pragma once

#include "platform/imaging/rgbimage.h"

#include "common/modal.h"

#include <QString>
#include <QWidget>

class QAbstractButton;

#include <functional>

namespace ops3 {

// A picture whose every pixel tells where it lies: red = x mod 256, green = y mod 256, blue = 77.
img::RgbImage gradient(int width, int height);

// What ImageMagick reads from a file: its format ("JPEG", "PNG"...) and size; empty format when
// it cannot read it.
struct Identified {
    QString format;
    int width = 0;
    int height = 0;
};
Identified identify(const QString &path);

// Runs action on the next modal window of type T as soon as it is up.
using testutil::onModal;
using testutil::onModalWidget;

// Clicks a button as the user does, on its indicator for check boxes and radio buttons.
void clickButton(QAbstractButton *button);

// Saves a picture of the window when LUMETRA_SCREENSHOT_DIR is set.
void screenshot(QWidget *window, const QString &name);

// Checks that labels and buttons show their whole text, that controls do not overlap and that
// nothing sticks out of the window.
void checkLayout(QWidget *window, const QString &name);

} // namespace ops3
