// CONTACTSHEETWIN chooses how contact sheets are made: sheet size, format, folder and file
// name prefix, thumbnail size and spacing, border and three colours. OK hands them back as the
// 19 contact sheet options (contactsheet.h); the dialog writes nothing and keeps nothing.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

#include <array>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace gui {
class ColorSwatch;
}

class CONTACTSHEETWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit CONTACTSHEETWIN(QWidget *owner);

    // The options of the last successful OK; nil until then.
    rt::Value OPTIONS() const { return options_; }

    // A new file type list, rows {label, format code}.
    static rt::Value GETFILETYPES();

    void UPDATEBACKGROUNDCOLOR();
    void UPDATETHUMBCOLOR();
    void UPDATEBORDERCOLOR();

    QLineEdit *edit(const char *name) const;
    QRadioButton *radio(const char *name) const;
    QComboBox *formatList() const;
    gui::ColorSwatch *swatch(const char *name) const;

public slots:
    void PBCHANGE();
    void PBCHANGETHUMBCOLOR();
    void PBCHANGEBORDER();
    void PBBROWSEFOLDER();
    void PBOK();
    void PBCANCEL();

protected:
    void BUTTONCLICK(const gui::ControlEvent &event) override;
    void POSTINIT() override;

private:
    using Colour = std::array<int, 3>;
    bool changeColour(Colour &colour);
    void updateCustomSize();

    Colour background_{0, 0, 0};
    Colour thumbBackground_{0, 0, 0};
    Colour border_{0, 0, 0};
    rt::Value options_;
};
