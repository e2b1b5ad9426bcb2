// The editor of one matrix filter: description, 3 x 3 coefficients, channel switches, "Zero
// non participated channels", "Use Feedback" and the factor. It never touches the database;
// the filter list stores what it hands back.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

class QCheckBox;
class QLineEdit;

class ADDFILTERWIN : public gui::Dialog {
    Q_OBJECT
public:
    // filter {description, matrix filter values} edits a stored filter; anything else (nil
    // included) starts a new one.
    explicit ADDFILTERWIN(QWidget *owner, const rt::Value &filter = rt::Value());

    // Read after OK.
    QString DESCRIPTION() const { return description_; }
    rt::Value RESULTS() const { return results_; }

    QLineEdit *coefficientEdit(int k) const; // k = 1 to 9
    QLineEdit *descriptionEdit() const;
    QLineEdit *factorEdit() const;
    QCheckBox *box(const QString &name) const;

public slots:
    void PBOK();
    void PBCANCEL();

protected:
    void BUTTONCLICK(const gui::ControlEvent &event) override;

private:
    void POSTINIT(const rt::Value &filter);
    void updateZero();

    QString description_;
    rt::Value results_;
};
