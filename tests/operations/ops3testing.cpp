/*
 * Produces test pictures, asks ImageMagick's identify about written files, and checks or
 * photographs windows the caller has already shown. Picture content is computed from pixel
 * positions, so a cut-out piece can be traced back to its place. The layout check neither shows
 * nor resizes the window and passes over invisible controls, so on a hidden window it would pass
 * without measuring anything.
 */
#include "ops3testing.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace ops3 {

img::RgbImage gradient(int width, int height)
{
    img::RgbImage image = img::RgbImage::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t *p = image.pixel(x, y);
            // The coordinates wrap every 256 pixels: x = 300 gives red 44, the same as x = 44. In
            // larger pictures a colour alone does not fix the place.
            p[0] = uint8_t(x % 256);
            p[1] = uint8_t(y % 256);
            p[2] = 77;
        }
    }
    return image;
}

Identified identify(const QString &path)
{
    QByteArray out;
    // If the program reports failure, the default result goes back: empty format and size 0 by 0.
    if (testutil::runProgram(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h\n"), path},
                             &out) != 0)
        return {};
    // Files with several frames print a line for each, and the first one counts. "PNG 640 480"
    // splits into three parts; empty output gives one part and is rejected below.
    const QStringList parts = QString::fromUtf8(out).split(QLatin1Char('\n')).value(0).split(QLatin1Char(' '));
    if (parts.size() != 3)
        return {};
    return {parts[0], parts[1].toInt(), parts[2].toInt()};
}

// The default click goes to the centre, which in a widely stretched check box can lie beyond its
// text. A button 20 pixels high is clicked at (6, 10) instead.
void clickButton(QAbstractButton *button)
{
    // Check boxes and radio buttons take clicks on their indicator and text only.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Kept apart from the layout check, so a test can take pictures at any stage under names of its
// own.
void screenshot(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        window->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void checkLayout(QWidget *w, const QString &name)
{
    QList<QWidget *> shown;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!c->isVisible() || c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString id = name + QLatin1Char(' ') + c->objectName();
        if (qobject_cast<QLabel *>(c) || qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c) ||
            qobject_cast<QComboBox *>(c))
            shown << c;
        // With an ignored horizontal policy the layout disregards the label's hint, so being
        // narrower is permitted.
        if (auto *label = qobject_cast<QLabel *>(c); label && label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(id);
        }
        // A push button may be narrower than the style's preferred width ("..."), never than its text.
        if (auto *push = qobject_cast<QPushButton *>(c)) {
            // This branch must come first, since a push button is an abstract button too and would
            // otherwise be held to the style's full width.
            EXPECT_GE(push->width(), push->fontMetrics().horizontalAdvance(push->text()) + 8) << qPrintable(id);
        } else if (auto *button = qobject_cast<QAbstractButton *>(c)) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << qPrintable(id);
        }
        if (auto *combo = qobject_cast<QComboBox *>(c)) {
            // A drop-down list may cut its preferred width but has to keep the minimum one.
            EXPECT_GE(combo->width(), combo->minimumSizeHint().width()) << qPrintable(id);
        }
        EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size()))) << qPrintable(id) << " sticks out";
    }
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            // Controls can sit in different containers, so both rectangles are converted to window
            // coordinates before they are compared.
            const QRect a(shown[i]->mapTo(w, QPoint(0, 0)), shown[i]->size());
            const QRect b(shown[j]->mapTo(w, QPoint(0, 0)), shown[j]->size());
            EXPECT_FALSE(a.intersects(b)) << qPrintable(name) << ": " << qPrintable(shown[i]->objectName()) << " overlaps "
                                          << qPrintable(shown[j]->objectName());
        }
    }
}

} // namespace ops3
