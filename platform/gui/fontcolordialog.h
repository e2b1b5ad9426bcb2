// The font dialog with a text colour: Qt's font chooser with a colour swatch and a "Change"
// button beside it, as the Windows font dialog has its colour box.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QLabel;
class QPushButton;

namespace gui {

class FontColorDialog : public QDialog {
    Q_OBJECT
public:
    FontColorDialog(QWidget *owner, const QFont &font, const QColor &color);

    QFont selectedFont() const;
    QColor selectedColor() const;
    void setSelectedColor(const QColor &color);

    QPushButton *changeColorButton() const { return changeButton; }

private:
    void chooseColor();

    QFontDialog *fontChooser;
    QLabel *swatch;
    QPushButton *changeButton;
    QColor color;
};

} // namespace gui
