// LOADSETTINGS lets the user pick one saved batch ("BE") or web-page ("HTML") settings record by
// its description, or remove records, in the modal dialog SETTINGSWIN; it hands back the
// record's INFO array (empty after Cancel or when the record is gone).
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

class LUMETRASYSSERVER;
namespace gui { class ListBox; }

class SETTINGSWIN : public gui::Dialog {
    Q_OBJECT
public:
    SETTINGSWIN(QWidget *owner, const QString &kind, LUMETRASYSSERVER &server);

    // The key chosen by Load.
    QString KEY() const { return key_; }
    gui::ListBox *list() const;

public slots:
    void PBLOAD();
    void PBREMOVE();
    void PBCANCEL();

private:
    void POSTINIT(const QString &kind);
    void fill();

    LUMETRASYSSERVER &server_;
    QString kind_;
    QString key_;
};

// The server is the system database opened at start-up.
rt::Value LOADSETTINGS(QWidget *owner, const QString &kind, LUMETRASYSSERVER &server);
