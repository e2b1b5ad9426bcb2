// The message boxes every tool uses, and the system's text for the last error.
#pragma once

#include <QString>

class QWidget;

// An error box: caption "Error", the error icon, OK. owner nullptr: no owner window.
int ERRORMSG(QWidget *owner, const QString &text);
// Caption "Warning", the information icon, OK.
int WARNINGMSG(QWidget *owner, const QString &text);
// Caption "Warning!", the exclamation icon, Yes and No; true for Yes.
bool CONFIRMDELETE(QWidget *owner, const QString &text);
// Caption "Info", the information icon, OK; always true.
bool INFOMESSAGE(QWidget *owner, const QString &text);
// Caption "Info" with the stop icon, OK; always true.
bool ERRMESSAGE(QWidget *owner, const QString &text);

// "\r\nError: " followed by the system's text for the last error of this thread.
QString SDKERRSTRING();
