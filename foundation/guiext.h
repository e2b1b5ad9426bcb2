// The program's additions to the GUI library's font and font dialog: the face name and point
// size a font holds, and the colour chosen in the font dialog beside the font. (The list view's
// full-row selection, SELECTFULLROW and SETEXSTYLE2, is gui::ListView's own.)
#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

class FONT : public QFont {
public:
    FONT() = default;
    explicit FONT(const QFont &font) : QFont(font) {}

    // Whole points; a font given in pixels is converted at the screen's resolution.
    int POINTSIZE() const;
    QString FONTNAME() const { return family(); }
};

// The standard font dialog (through the seam, so tests answer it). It opens on the library's
// default font in black unless given a font; after SHOW() returned true FONT() and THECOLOR()
// hold the choice, otherwise FONT() is the font it opened on and THECOLOR() is invalid.
class STANDARDFONTDIALOG {
public:
    explicit STANDARDFONTDIALOG(QWidget *owner, const QFont &initial = QFont());

    // true when the user chose a font.
    bool SHOW();

    ::FONT FONT() const { return font_; }
    QColor THECOLOR() const { return color_; }

private:
    QPointer<QWidget> owner_;
    ::FONT font_;
    QColor color_;
};
