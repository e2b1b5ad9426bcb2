// A colour swatch: a bordered static control filled with a colour, and the "Change" button's
// work: the standard colour dialog (through the seam) preset with the swatch's colour; OK takes
// the chosen colour, Cancel leaves colour and swatch as they were.
#pragma once

#include <QColor>
#include <QFrame>

namespace gui {

class ColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit ColorSwatch(QWidget *parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor &color);
    void setColor(int red, int green, int blue) { setColor(QColor(red, green, blue)); }

    // Opens the colour dialog owned by owner; true when a colour was chosen (and taken).
    bool change(QWidget *owner);
    // change(), and when a colour was chosen its components also go to red, green and blue,
    // where the dialogs keep their colours.
    bool changeInto(QWidget *owner, int &red, int &green, int &blue);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor color_ = Qt::white;
};

} // namespace gui
