/*
 * Runs the shared alignment pad: a code from 1 to 9 decides which description is shown and which
 * margin edits are enabled. The constructor only prepares the controls; a derived dialog calls
 * startPad to set the opening state and readMargins when it accepts the input. Between those two,
 * each position button goes through choose, which stores the code and has UPDATETEXTALIGN bring
 * the controls into line.
 */
#include "operations/alignmentpad.h"

#include "operations/alignmentbitmaps.h"
#include "platform/gui/edits.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

// These are control names in the dialog template. UPDATETEXTALIGN and readMargins spell the same
// four names out again, so a renamed control must be changed there too.
const char *const marginNames[] = {"TOP", "LEFT", "BOTTOM", "RIGHT"};

} // namespace

const QStringList &AlignmentPadDialog::positionDescriptions()
{
    // The order is the code order, row by row, since UPDATETEXTALIGN reads the text at code - 1.
    static const QStringList texts = {
        QStringLiteral("Left aligned at top"),         QStringLiteral("Center at top"),
        QStringLiteral("Right aligned at top"),        QStringLiteral("Left aligned at middle line"),
        QStringLiteral("Center at middle line"),       QStringLiteral("Right aligned at middle line"),
        QStringLiteral("Left aligned at bottom"),      QStringLiteral("Center at bottom"),
        QStringLiteral("Right aligned at bottom"),
    };
    return texts;
}

AlignmentPadDialog::Sides AlignmentPadDialog::marginSides(int code)
{
    // A code outside the grid counts no side, which makes UPDATETEXTALIGN disable all four edits.
    if (code < 1 || code > 9)
        return {false, false, false, false};
    // Rows give the vertical side, columns the horizontal one.
    const int row = (code - 1) / 3;
    const int column = (code - 1) % 3;
    // The middle row and the middle column add no side. Code 6 is row 1, column 2 and counts only
    // the right margin; code 1 counts top and left; code 5 counts none.
    return {row == 0, column == 0, row == 2, column == 2};
}

AlignmentPadDialog::AlignmentPadDialog(const QString &className, QWidget *owner)
    : gui::Dialog(className, owner), descriptions_(positionDescriptions())
{
    // Each dialog gets pictures of its own, as each opening builds its buttons anew.
    const std::pair<const char *, QPixmap> pictures[] = {
        {"PBTL", res::TL()}, {"PBTC", res::TC()}, {"PBTR", res::TR()},
        {"PBML", res::ML()}, {"PBMC", res::MC()}, {"PBMR", res::MR()},
        {"PBBL", res::BL()}, {"PBBC", res::BC()}, {"PBBR", res::BR()},
    };
    for (const auto &[name, picture] : pictures) {
        if (auto *button = control<QAbstractButton>(QLatin1String(name))) {
            button->setIcon(QIcon(picture));
            button->setIconSize(QSize(16, 16));
            button->setText(QString());
            // The size is fixed last because sizeHint depends on the icon, the icon size and the
            // text set just above.
            button->setFixedSize(button->sizeHint());
        }
    }
    for (const char *name : marginNames)
        gui::setEntryPicture(marginEdit(QLatin1String(name)), QStringLiteral("9999"));

    // The box must hold the longest description, not only the one it opens with.
    if (auto *box = control<QLabel>(QStringLiteral("TEXTPOSITION"))) {
        int widest = 0;
        for (const QString &text : descriptions_) {
            box->setText(text);
            widest = qMax(widest, box->sizeHint().width());
        }
        // Measuring leaves the last description in the box, so it is emptied until startPad shows
        // the right one.
        box->clear();
        box->setMinimumWidth(widest);
    }
}

QLineEdit *AlignmentPadDialog::marginEdit(const QString &name) const
{
    return control<QLineEdit>(name);
}

void AlignmentPadDialog::startPad()
{
    code_ = 8;
    for (const char *name : marginNames) {
        if (QLineEdit *edit = marginEdit(QLatin1String(name)))
            edit->setText(QStringLiteral("10"));
    }
    UPDATETEXTALIGN();
}

void AlignmentPadDialog::choose(int code)
{
    code_ = code;
    UPDATETEXTALIGN();
}

void AlignmentPadDialog::UPDATETEXTALIGN()
{
    // The text is left as it was for a code without a description, while the edits below are still
    // updated.
    if (code_ > 0 && code_ <= descriptions_.size()) {
        if (auto *box = control<QLabel>(QStringLiteral("TEXTPOSITION")))
            box->setText(descriptions_.at(code_ - 1));
    }
    const Sides sides = marginSides(code_);
    const std::pair<const char *, bool> states[] = {
        {"TOP", sides.top}, {"LEFT", sides.left}, {"BOTTOM", sides.bottom}, {"RIGHT", sides.right}};
    for (const auto &[name, on] : states) {
        if (QLineEdit *edit = marginEdit(QLatin1String(name)))
            edit->setEnabled(on);
    }
}

// Disabled edits are read as well: with code 8 and untouched fields, LEFT() is 10 although only
// the bottom margin counts. Callers must choose the relevant margins by the code, for instance
// through marginSides.
void AlignmentPadDialog::readMargins()
{
    left_ = gui::intIn(marginEdit(QStringLiteral("LEFT")));
    top_ = gui::intIn(marginEdit(QStringLiteral("TOP")));
    right_ = gui::intIn(marginEdit(QStringLiteral("RIGHT")));
    bottom_ = gui::intIn(marginEdit(QStringLiteral("BOTTOM")));
}
