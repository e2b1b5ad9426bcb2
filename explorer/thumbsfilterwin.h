// THUMBSFILTERWIN, "Image Files Filter": the explorer's filter of file names, extensions and
// dates of last change. Apply ends with 1 and keeps the values, Remove ends with 2, Cancel
// with -1. The dialog checks nothing: the values are taken as they are.
#pragma once

#include "platform/gui/dialog.h"

#include <QDate>
#include <QStringList>

class QCheckBox;
class QLineEdit;

class THUMBSFILTERWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit THUMBSFILTERWIN(QWidget *owner);

    // The check box names in their order, and the extension each lets through.
    static const QStringList &boxNames();

    // Before showing: fill the controls.
    void setEXTENSIONS(const QStringList &extensions);
    void setINCLUDEFILES(const QString &text);
    void setEXCLUDEFILES(const QString &text);
    void setMODIFIEDAFTER(const QDate &date);
    void setMODIFIEDBEFORE(const QDate &date);

    // After a result of 1: the values Apply took.
    QStringList EXTENSIONS() const { return extensions_; }
    QString INCLUDEFILES() const { return include_; }
    QString EXCLUDEFILES() const { return exclude_; }
    QDate MODIFIEDAFTER() const { return after_; }
    QDate MODIFIEDBEFORE() const { return before_; }

    QCheckBox *box(const QString &name) const;
    QLineEdit *edit(const QString &name) const;

public slots:
    void APPLYBUTTON();
    void PBREMOVE();
    void PBCANCEL();

protected:
    void POSTINIT() override;

private:
    QStringList extensions_;
    QString include_;
    QString exclude_;
    QDate after_;
    QDate before_;
};
