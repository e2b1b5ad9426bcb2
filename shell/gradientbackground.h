// The shell's client area behind the child windows: a colour ramp from cyan at the top to black
// at the bottom, with the product name large in its centre over a grey shadow. It takes over the
// painting of the MDI area's viewport.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

class QMdiArea;
class QPainter;
class QRect;
class QWidget;

class GradientBackground : public QObject {
    Q_OBJECT
public:
    // Paints area's background from now on; empty text draws the ramp alone.
    GradientBackground(QMdiArea *area, const QString &text);

    const QString &text() const { return text_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *viewport_;
    QString text_;
};

// The colour of row y (1 = the top row) of a ramp of the given height.
QColor gradientRowColor(int y, int height);

// The ramp over the rectangle, one band per pixel row.
void GRADIENTFILL(QPainter &painter, const QRect &client);

// The text centred in the rectangle, with its shadow 3 pixels right and down; logicalDpiY sizes
// the 40-point font.
void PEDRAWTEXT(QPainter &painter, const QRect &client, const QString &text, int logicalDpiY);
