// The alignment pad of the overlay dialogs: nine bitmap buttons in a 3 x 3 grid (PBTL … PBBR)
// that choose the alignment code (1 top left … 9 bottom right), the box TEXTPOSITION naming the
// chosen position, and the margin edits TOP, LEFT, BOTTOM and RIGHT, of which only those the
// position counts are enabled. Each overlay dialog derives from this class, so both carry the
// same pad; the template of the dialog holds the controls.
#pragma once

#include "platform/gui/dialog.h"

#include <QStringList>

class QLineEdit;

class AlignmentPadDialog : public gui::Dialog {
    Q_OBJECT
public:
    // The descriptions of the nine positions, index 0 for code 1.
    static const QStringList &positionDescriptions();
    // The sides whose margins count for a code: the edits the pad enables.
    struct Sides { bool top, left, bottom, right; };
    static Sides marginSides(int code);

    int alignmentCode() const { return code_; }

    // The margins read at OK (0 before), whatever the code.
    int LEFT() const { return left_; }
    int TOP() const { return top_; }
    int RIGHT() const { return right_; }
    int BOTTOM() const { return bottom_; }

    QLineEdit *marginEdit(const QString &name) const;

    // Brings the description box and the margin edits into line with the code.
    void UPDATETEXTALIGN();

public slots:
    void PBTL() { choose(1); }
    void PBTC() { choose(2); }
    void PBTR() { choose(3); }
    void PBML() { choose(4); }
    void PBMC() { choose(5); }
    void PBMR() { choose(6); }
    void PBBL() { choose(7); }
    void PBBC() { choose(8); }
    void PBBR() { choose(9); }

protected:
    AlignmentPadDialog(const QString &className, QWidget *owner);

    // The pad's part of POSTINIT: code 8, every margin "10", the controls brought into line.
    void startPad();
    // The pad's part of OK: every margin edit's number.
    void readMargins();

private:
    void choose(int code);

    QStringList descriptions_;
    int code_ = 8;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
};
