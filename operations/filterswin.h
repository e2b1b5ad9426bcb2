// The list of the stored filters of one kind (matrix or convolution): apply one, add a new one,
// edit or delete one. Only the key of the filter applied is handed back.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

class LUMETRASYSSERVER;
namespace gui { class ListBox; }

class FILTERSWIN : public gui::Dialog {
    Q_OBJECT
    // The key handed back, also readable by name.
    Q_PROPERTY(QString FILTERKEY READ FILTERKEY)
public:
    // kind: true (or anything not logical) lists matrix filters, false convolution filters.
    // server nullptr: the program's system database.
    explicit FILTERSWIN(QWidget *owner, const rt::Value &kind = rt::Value(), LUMETRASYSSERVER *server = nullptr);

    // The key chosen by Apply.
    QString FILTERKEY() const { return key_; }
    bool matrixFilters() const { return matrix_; }

    gui::ListBox *list() const;
    void REFRESHLIST();

public slots:
    void PBAPPLY();
    void PBADD();
    void PBEDIT();
    void PBDELETE();
    void PBCANCEL();

private:
    void POSTINIT(const rt::Value &kind);
    // The selected entry's key; "" after telling the user to select one.
    QString selectedKey();
    // Runs the editor of the kind on a new filter (nil) or on {description, values}.
    bool editFilter(const rt::Value &filter, QString &description, rt::Value &results);

    LUMETRASYSSERVER *server_;
    bool matrix_ = true;
    QString key_;
};
