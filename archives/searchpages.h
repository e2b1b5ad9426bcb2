// The four criteria pages of the archive search. Each is a modeless child dialog of the search
// window that only holds the user's entries; the window reads them when "Find" is pressed.
#pragma once

#include "platform/gui/dialog.h"

#include <QDate>
#include <QStringList>

class QCheckBox;
class QLineEdit;
namespace gui {
class ListBox;
}

class GENERALFINDWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit GENERALFINDWIN(QWidget *owner);

    QStringList AMEDIATYPES() const;
    QString INCLUDEINFILE() const;
    QString EXCLUDEFROMFILE() const;
    QDate MODIFIEDAFTER() const;
    QDate MODIFIEDBEFORE() const;
    long long SIZEGREATER() const;
    long long SIZELESS() const;

protected:
    void POSTINIT() override;

private:
    QLineEdit *edit(const char *name) const;
};

class FINDIMAGEFORMATWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit FINDIMAGEFORMATWIN(QWidget *owner);

    // The format boxes in their order; each hands over its own name.
    static const QStringList &formatNames();
    QStringList IMAGETYPES() const;

protected:
    void POSTINIT() override;
};

class FINDKEYWORDSWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit FINDKEYWORDSWIN(QWidget *owner);

    QStringList KEYWORDS() const;
    bool ALL() const;
    bool EXACTMATCH() const;
    bool CASESENSITIVE() const;

    gui::ListBox *keywordList() const;

public slots:
    void PBADDKEYWORD();
    void PBREMOVEKEYWORD();

protected:
    void POSTINIT() override;
};

class FINDCOMMENTSWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit FINDCOMMENTSWIN(QWidget *owner);

    QString INCLUDEINCOMMENTS() const;
    QString EXCLUDEFROMCOMMENTS() const;
    bool CASESENSITIVE() const;

protected:
    void POSTINIT() override;
};
