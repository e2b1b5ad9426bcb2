// OPTIONSWIN, the "Page Setup" dialog: how thumbnail sheets and single images are printed, kept
// in the settings section "Print Options". Every print run reads the section afresh.
#pragma once

#include "platform/gui/dialog.h"

class OPTIONSWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit OPTIONSWIN(QWidget *owner);

    // The thirteen numeric edits with the values they hold.
    struct Field { const char *control; const char *value; };
    static const std::vector<Field> &numericFields();

    // "P" or "L": the value of the pressed orientation button.
    QString orientationValue() const;

public slots:
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;
};
