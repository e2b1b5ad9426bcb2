// GETNAME asks for one line of text (a folder or file name) in the small modal dialog
// GETNAMEWIN, starting from the caller's text. The dialog checks nothing; the caller does.
#pragma once

#include "platform/gui/dialog.h"

class QLineEdit;

// The name-entry dialog (template GETNAMEWIN).
class GETNAMEWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit GETNAMEWIN(QWidget *owner);

    void setTHENAME(const QString &name);
    // The name stored by OK, blanks around it removed.
    QString THENAME() const { return name_; }

    QLineEdit *nameEdit() const;

public slots:
    void PBOK();
    void PBCANCEL();

private:
    QString name_;
};

// true and name := the entered name after OK; false (name unchanged) after Cancel.
bool GETNAME(QWidget *owner, const QString &caption, QString &name);
