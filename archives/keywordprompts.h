// The keyword prompts: NEWKEYWORDWIN asks one line of text (a keyword, or a settings
// description), BATCHADDKEYWORDSWIN edits a sorted list of keywords and hands it back.
#pragma once

#include "platform/gui/dialog.h"

#include <QStringList>

class NEWKEYWORDWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit NEWKEYWORDWIN(QWidget *owner);

    // The text accepted by OK, trimmed and never empty; "" when the prompt was cancelled.
    QString KEYWORD() const { return keyword_; }

public slots:
    void PBOK();
    void PBCANCEL();

private:
    QString keyword_;
};

class BATCHADDKEYWORDSWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit BATCHADDKEYWORDSWIN(QWidget *owner);

    // The list handed back by Save, in list order.
    QStringList KEYWORDS() const { return keywords_; }

public slots:
    void PBNEWKEYWORD();
    void PBREMOVEKEYWORD();
    void PBSAVE();
    void PBCANCEL();

private:
    QStringList keywords_;
};
