// The parameters of "Replace Color": the colour to replace, the colour that takes its place and
// a tolerance of 0 to 9 around each component of the old colour.
#pragma once

#include "platform/gui/dialog.h"

class QLineEdit;
namespace gui { class ColorSwatch; }

class REPLACECOLORWIN : public gui::Dialog {
    Q_OBJECT
    // The values handed back, also readable by name (the action table names them).
    Q_PROPERTY(int OLDRED READ OLDRED)
    Q_PROPERTY(int OLDGREEN READ OLDGREEN)
    Q_PROPERTY(int OLDBLUE READ OLDBLUE)
    Q_PROPERTY(int NEWRED READ NEWRED)
    Q_PROPERTY(int NEWGREEN READ NEWGREEN)
    Q_PROPERTY(int NEWBLUE READ NEWBLUE)
    Q_PROPERTY(int TOLLERANCE READ TOLLERANCE)
public:
    explicit REPLACECOLORWIN(QWidget *owner);

    int OLDRED() const { return oldRed_; }
    int OLDGREEN() const { return oldGreen_; }
    int OLDBLUE() const { return oldBlue_; }
    int NEWRED() const { return newRed_; }
    int NEWGREEN() const { return newGreen_; }
    int NEWBLUE() const { return newBlue_; }
    // The tolerance read at OK (0 before).
    int TOLLERANCE() const { return tolerance_; }

    QLineEdit *toleranceEdit() const;
    gui::ColorSwatch *oldSwatch() const;
    gui::ColorSwatch *newSwatch() const;

    void UPDATEOLDCOLOR();
    void UPDATENEWCOLOR();

public slots:
    void PBCHANGEOLDCOLOR();
    void PBCHANGENEWCOLOR();
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;

private:
    int oldRed_ = 0;
    int oldGreen_ = 0;
    int oldBlue_ = 0;
    int newRed_ = 255;
    int newGreen_ = 255;
    int newBlue_ = 255;
    int tolerance_ = 0;
};
