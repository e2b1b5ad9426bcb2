// OVERLAYTEXTWIN, the "Overlay Text" dialog: one line of text to write onto the image, its font
// and colour, its place (the alignment pad) and whether it stands on the image directly
// ("Transparent") or on a box of a background colour ("Solid"). It only collects the values;
// the opener reads them after a result of 1.
#pragma once

#include "operations/alignmentpad.h"

#include <QColor>

class QRadioButton;
namespace gui { class ColorSwatch; }

class OVERLAYTEXTWIN : public AlignmentPadDialog {
    Q_OBJECT
public:
    explicit OVERLAYTEXTWIN(QWidget *owner);

    QString TEXT2WRITE() const { return text_; }
    QString FONTNAME() const { return fontName_; }
    int FONTSIZE() const { return fontSize_; }
    bool FONTBOLD() const { return bold_; }
    bool FONTITALIC() const { return italic_; }
    bool FONTUNDERLINE() const { return underline_; }
    int TEXTCOLOR() const;
    int TEXTALLIGN() const { return alignmentCode(); }
    bool TRANS() const { return transparent_; }
    int BACKCOLORRED() const { return backColor_.red(); }
    int BACKCOLORGREEN() const { return backColor_.green(); }
    int BACKCOLORBLUE() const { return backColor_.blue(); }

    QRadioButton *transparentButton() const;
    QRadioButton *solidButton() const;

    void UPDATETEXTFONT();
    void UPDATEBACKCOLOR();

public slots:
    void PBCHANGEFONT();
    void PBCHANGECOLOR();
    void PBCHANGEBACKCOLOR();
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;
    void BUTTONCLICK(const gui::ControlEvent &event) override;

private:
    void enableBackground(bool on);

    QString text_;
    QString fontName_;
    int fontSize_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    QColor textColor_ = QColor(0, 0, 0);
    QColor backColor_ = QColor(255, 255, 255);
    bool transparent_ = true;
};
