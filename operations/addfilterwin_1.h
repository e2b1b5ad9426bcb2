// The editor of one convolution filter: description, level and a 7 x 7 kernel. It never
// touches the database; the filter list stores what it hands back.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

class QLineEdit;

class ADDFILTERWIN_1 : public gui::Dialog {
    Q_OBJECT
public:
    // filter {description, convolution filter values} edits a stored filter; anything else
    // (nil included) starts a new one.
    explicit ADDFILTERWIN_1(QWidget *owner, const rt::Value &filter = rt::Value());

    // Read after OK.
    QString DESCRIPTION() const { return description_; }
    rt::Value RESULTS() const { return results_; }

    QLineEdit *coefficientEdit(int k) const; // k = 1 to 49, row by row
    QLineEdit *descriptionEdit() const;
    QLineEdit *levelEdit() const;

public slots:
    void PBOK();
    void PBCANCEL();

private:
    void POSTINIT(const rt::Value &filter);

    QString description_;
    rt::Value results_;
};
