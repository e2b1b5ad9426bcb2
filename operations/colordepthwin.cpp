/*
 * Lets the user pick a colour depth from a list, with a number field that is open only for the
 * last choice. The list entries carry the codes 1 to 6 as item data, and LISTBOXSELECT copies the
 * chosen code into depth_ at once. PBOK then reads the number and decides whether the dialog may
 * close.
 */
#include "operations/colordepthwin.h"

#include "platform/gui/edits.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// Must equal the code POSTINIT gives the last entry of its list, which numbers the entries from 1.
constexpr int userDefined = 6;
}

COLORDEPTHWIN::COLORDEPTHWIN(QWidget *owner) : gui::Dialog(QStringLiteral("COLORDEPTHWIN"), owner)
{
    setCaption(QStringLiteral("Color Depth"));
    POSTINIT();
}

QComboBox *COLORDEPTHWIN::depthList() const
{
    return control<QComboBox>(QStringLiteral("COLORSDEPTH"));
}

QLineEdit *COLORDEPTHWIN::colorsEdit() const
{
    return control<QLineEdit>(QStringLiteral("NOOFCOLORS"));
}

void COLORDEPTHWIN::POSTINIT()
{
    static const char *const choices[] = {"2 Colors (1 bit)", "16 Colors (4 bits)", "64 Colors (6 bits)",
                                          "256 Colors (8 bits)", "16 Million Colors (24 bits)",
                                          "User defined number of colors"};
    if (QComboBox *list = depthList()) {
        list->clear();
        int code = 1;
        for (const char *text : choices)
            list->addItem(QString::fromLatin1(text), code++);
        // The entry is found by its code, not by its row: the initial depth_ of 5 selects the
        // 24-bit entry at index 4.
        list->setCurrentIndex(list->findData(depth_));
    }
    if (QLineEdit *e = colorsEdit()) {
        gui::setNumericFormat(e, 3, 0);
        e->setEnabled(false);
    }
}

void COLORDEPTHWIN::LISTBOXSELECT(const gui::ControlEvent &event)
{
    if (event.name != QLatin1String("COLORSDEPTH") || !depthList())
        return;
    depth_ = depthList()->currentData().toInt();
    if (QLineEdit *e = colorsEdit()) {
        if (depth_ == userDefined) {
            e->setEnabled(true);
        } else {
            // Clearing the field drops a number typed for the user-defined choice, so it is not
            // read at OK for a fixed depth.
            e->clear();
            e->setEnabled(false);
        }
    }
}

void COLORDEPTHWIN::PBOK()
{
    // colors_ is stored before the check, so a refused entry such as 300 stays in it until the
    // next OK.
    colors_ = gui::intIn(colorsEdit());
    // A user-defined count outside 2 to 256 is refused by staying open.
    if (depth_ != userDefined || (colors_ >= 2 && colors_ <= 256))
        closeWith(1);
}

void COLORDEPTHWIN::PBCANCEL()
{
    closeWith(-1);
}
