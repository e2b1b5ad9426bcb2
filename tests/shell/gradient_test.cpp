// The shell's background: the colour of every row of the ramp, the name drawn in its centre with
// the grey shadow, and a full repaint after a resize. The grabbed windows go to LUMETRA_SHOTS
// when that names a folder, for looking at them.
#include "shelltesting.h"

#include "shell/generalprogoptionswin.h"
#include "shell/gradientbackground.h"
#include "shell/helpaboutwin.h"
#include "shell/mainshellwindow.h"
#include "shell/selectwizardwin.h"

#include <QImage>
#include <QMdiArea>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Does nothing unless the variable names a folder, so normal runs write no files. With it set,
// "options" becomes options.png in that folder; the result of saving is not checked.
void keep(QWidget &w, const char *name)
{
    const QString folder = qEnvironmentVariable("LUMETRA_SHOTS");
    if (!folder.isEmpty())
        w.grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

TEST(Gradient, RowColours)
{
    struct Case {
        int height, y;
        QColor colour;
    };
    // Rows count from 1. Green and blue in these cases equal 255 less the whole part of 255 * y /
    // height, with at least 1 taken off. Row 1 of 100 gives 2.55, so 253; row 1 of 600 gives
    // 0.425, raised to 1, so 254; row 300 of 600 gives 127.5, so 128.
    const std::vector<Case> cases = {
        {255, 1, {0, 254, 254}},   {255, 128, {0, 127, 127}}, {255, 255, {0, 0, 0}},
        {256, 1, {0, 254, 254}},   {256, 2, {0, 254, 254}},   {256, 3, {0, 253, 253}},
        {256, 255, {0, 1, 1}},     {256, 256, {0, 0, 0}},     {100, 1, {0, 253, 253}},
        {100, 100, {0, 0, 0}},     {128, 1, {0, 254, 254}},   {1, 1, {0, 0, 0}},
        {600, 1, {0, 254, 254}},   {600, 300, {0, 128, 128}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(gradientRowColor(c.y, c.height), c.colour) << c.height << " row " << c.y;
}

TEST(Gradient, FillPaintsEveryRowInItsColour)
{
    // The heights take in the empty and the one-row area, fewer rows than shades, the step from
    // 255 to 256, and several rows to a shade.
    for (int height : {0, 1, 2, 100, 255, 256, 700}) {
        SCOPED_TRACE(height);
        // A QImage without rows would be null, so height 0 still gets one row, which must keep its
        // magenta.
        QImage image(37, std::max(height, 1), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        {
            QPainter painter(&image);
            GRADIENTFILL(painter, QRect(0, 0, 37, height));
        }
        if (height == 0) {
            EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::magenta)); // nothing painted
            continue;
        }
        for (int y = 1; y <= height; ++y) {
            const QColor expected = gradientRowColor(y, height);
            // Ramp row y is pixel line y - 1. The first and last of the 37 columns are both read,
            // so a fill one column short would be noticed.
            ASSERT_EQ(image.pixelColor(0, y - 1), expected) << "row " << y;
            ASSERT_EQ(image.pixelColor(36, y - 1), expected) << "row " << y;
        }
        EXPECT_EQ(image.pixelColor(18, height - 1), QColor(0, 0, 0));
    }
}

// The rows of the grabbed client area outside the text band match the ramp of its height.
void expectRamp(const QImage &image, int textTop, int textBottom)
{
    // textTop and textBottom are pixel lines counted from 0, both inclusive, while y counts ramp
    // rows from 1; hence the y - 1 in the comparison.
    const int h = image.height();
    for (int y = 1; y <= h; ++y) {
        if (y - 1 >= textTop && y - 1 <= textBottom)
            continue;
        ASSERT_EQ(image.pixelColor(image.width() / 2, y - 1), gradientRowColor(y, h)) << "row " << y << " of " << h;
    }
}

TEST(Gradient, ShellClientAreaShowsTheRampAndTheName)
{
    shelltest::clearSettings();
    MAINSHELLWINDOW shell(nullptr, nullptr, ToolSet{});
    shell.resize(700, 520);
    shell.show();
    QWidget *viewport = shell.mdiArea()->viewport();
    // RGB32 pixels are opaque, so they compare equal to a QColor built from three components.
    QImage image = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GT(image.height(), 200);

    // The text band: rows holding the dark red of the name, which sit around the centre.
    int top = image.height(), bottom = -1, red = 0, grey = 0;
    // top starts at the height and bottom at -1. If no pixel has the exact dark red, top stays
    // above bottom and the ASSERT_LE below stops the test.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(128, 0, 0)) {
                ++red;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            } else if (c == QColor(192, 192, 192)) {
                ++grey;
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(grey, 20);
    ASSERT_LE(top, bottom);
    const int middle = (top + bottom) / 2;
    EXPECT_NEAR(middle, image.height() / 2, 6);
    // The 8 extra rows on either side leave room for the shadow and for blended edge pixels, which
    // are not counted as dark red.
    expectRamp(image, top - 8, bottom + 8);
    keep(shell, "mainwindow");

    // A resize repaints the whole ramp for the new height.
    shell.resize(640, 360);
    QImage smaller = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With equal heights the second ramp check would also accept a background left over from the
    // first size.
    ASSERT_NE(smaller.height(), image.height());
    int smallTop = smaller.height(), smallBottom = -1;
    for (int y = 0; y < smaller.height(); ++y) {
        for (int x = 0; x < smaller.width(); ++x) {
            if (smaller.pixelColor(x, y) == QColor(128, 0, 0)) {
                smallTop = std::min(smallTop, y);
                smallBottom = std::max(smallBottom, y);
            }
        }
    }
    expectRamp(smaller, smallTop - 8, smallBottom + 8);
}

TEST(Gradient, WindowsForLooking)
{
    shelltest::clearSettings();
    // Declared first so that it outlives the dialogs, which take it as parent and live on the
    // stack.
    MAINSHELLWINDOW shell(nullptr, nullptr, ToolSet{});
    GENERALPROGOPTIONSWIN options(&shell);
    HELPABOUTWIN about(&shell);
    SELECTWIZARDWIN wizards(&shell);
    for (gui::Dialog *d : {static_cast<gui::Dialog *>(&options), static_cast<gui::Dialog *>(&about),
                           static_cast<gui::Dialog *>(&wizards)}) {
        d->showModeless();
        const QImage image = d->grab().toImage();
        EXPECT_FALSE(image.isNull());
        // Every control lies inside the window.
        for (QWidget *w : d->findChildren<QWidget *>()) {
            // Hidden and unnamed widgets are no controls of the template, and names beginning with
            // "qt_" belong to parts Qt creates inside its own widgets.
            if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
                continue;
            // A widget's position is relative to its direct parent, so it is mapped to the dialog
            // first: one at (10, 10) inside a group at (20, 30) is tested at (30, 40).
            const QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
            EXPECT_TRUE(d->rect().contains(r)) << d->className().toStdString() << " " << w->objectName().toStdString();
        }
    }
    keep(options, "options");
    keep(about, "about");
    keep(wizards, "wizards");
}

} // namespace
