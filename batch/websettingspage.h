// The life cycle that the settings pages of the web-page generator share: a modeless child page
// made with its owner and optional values, one values array that the page keeps (an array handed
// in becomes it, anything else gives the defaults), ADJUSTCONTROLS after every click, and
// VALIDATE before a job.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

class QAbstractButton;
class QLineEdit;

class WebSettingsPage : public gui::Dialog {
    Q_OBJECT
public:
    virtual void UPDATEDATA(const rt::Value &values) = 0;
    virtual void ADJUSTCONTROLS() = 0;
    virtual bool VALIDATE() = 0;

protected:
    WebSettingsPage(const QString &className, QWidget *owner);
    void BUTTONCLICK(const gui::ControlEvent &event) override;
    void showEvent(QShowEvent *event) override;

    // The kept array: the given one when it is an array, else a new one of the defaults.
    void takeValues(const rt::Value &values, const rt::Value &defaults);

    // Control helpers by name.
    QString textOf(const QString &edit) const;        // trimmed
    void setText(const QString &edit, const QString &text);
    long long numberOf(const QString &edit) const;    // the leading number, 0 when none
    void setNumberText(const QString &edit, long long number);
    bool isOn(const QString &button) const;
    // Sets a check box or radio button on or off; a radio button can be switched off too.
    void setOn(const QString &button, bool on);
    void enable(const QStringList &controls, bool on);
    // The code of the first button that is on, or keep when none is.
    rt::Value firstOn(const QStringList &buttons, const QList<int> &codes, const rt::Value &keep) const;
    // Switches each button on exactly when its code equals value.
    void setGroup(const QStringList &buttons, const QList<int> &codes, long long value);

    rt::Value values_;
};

gui::DialogStyle webPageStyle();
