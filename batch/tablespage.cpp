/*
 * Edits the layout of the thumbnail table: rows, columns, width, alignment, spacing, colours and
 * background. UPDATEDATA spreads values_ over the controls and TABLEDATA gathers them again, while
 * colours go into values_ as soon as they are chosen. Width and background are small arrays nested
 * in the settings, so each of them is read from and rebuilt out of several controls. VALIDATE
 * reads the controls, not values_.
 */
#include "batch/tablespage.h"

#include "batch/pagejob.h"
#include "batch/pagepropertiespage.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "platform/gui/colorswatch.h"
#include "platform/gui/edits.h"
#include "platform/system/filenames.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

using namespace pagejob;

HTMLTABLESWIN::HTMLTABLESWIN(QWidget *owner, const rt::Value &settings)
    : WebSettingsPage(QStringLiteral("HTMLTABLESWIN"), owner)
{
    for (const char *name : {"BORDERSIZE", "CELLPADDING", "CELLSPACING"})
        gui::setEntryPicture(control<QLineEdit>(QString::fromLatin1(name)), QStringLiteral("99"));
    if (auto *align = control<QComboBox>(QStringLiteral("ALIGNMENT"))) {
        QList<QPair<QString, int>> rows;
        const rt::Value table = GETTABLEALIGNMENTS();
        for (const rt::Value &row : table.elements())
            rows.append({row.at(0).toString(), int(row.at(1).toInt())});
        // Sorts by caption, giving Center, Default, Left, Right. The code travels along as item
        // data, so the order shown has no effect on what is stored.
        std::sort(rows.begin(), rows.end());
        for (const auto &row : rows)
            align->addItem(row.first, row.second);
    }
    // Comes after the combo box is filled, because UPDATEDATA looks up the stored alignment among
    // its items.
    UPDATEDATA(settings);
}

// Each row is {caption, code}; the code is what the settings store under TbAlign.
rt::Value HTMLTABLESWIN::GETTABLEALIGNMENTS()
{
    return rt::Value::array({rt::Value::array({"Default", 1}), rt::Value::array({"Left", 2}),
                             rt::Value::array({"Center", 3}), rt::Value::array({"Right", 4})});
}

void HTMLTABLESWIN::UPDATEDATA(const rt::Value &values)
{
    takeValues(values, defaultTableData());
    // The width is {specified, number, in percent}: {true, 80, true} means 80 percent, {true, 80,
    // false} means 80 pixels.
    const rt::Value width = values_.at(TbWidth);
    setNumberText(QStringLiteral("TABLEROWS"), values_.at(TbRows).toInt());
    setNumberText(QStringLiteral("TABLECOLS"), values_.at(TbCols).toInt());
    setNumberText(QStringLiteral("WIDTH"), width.at(1).toInt());
    setNumberText(QStringLiteral("BORDERSIZE"), values_.at(TbBorder).toInt());
    setNumberText(QStringLiteral("CELLPADDING"), values_.at(TbPadding).toInt());
    setNumberText(QStringLiteral("CELLSPACING"), values_.at(TbSpacing).toInt());
    setOn(QStringLiteral("SPECIFYWIDTH"), width.at(0).toBool());
    setOn(QStringLiteral("PERCENTWIDTH"), width.at(2).toBool());
    setOn(QStringLiteral("PIXELSWIDTH"), !width.at(2).toBool());
    // For an unknown code findData gives -1, which leaves the combo box without a selection.
    if (auto *align = control<QComboBox>(QStringLiteral("ALIGNMENT")))
        align->setCurrentIndex(align->findData(int(values_.at(TbAlign).toInt())));
    // The 1-based positions 8 to 10 are the indexes TbTableColor (7) to TbBorderColor (9).
    for (int p = 8; p <= 10; ++p)
        updateSwatch(p);
    setOn(QStringLiteral("USEBACKGROUND"), values_.at(TbBackground).at(0).toBool());
    setText(QStringLiteral("BACKGROUND"), values_.at(TbBackground).at(1).toString());
    ADJUSTCONTROLS();
}

rt::Value HTMLTABLESWIN::TABLEDATA()
{
    values_.set(TbRows, numberOf(QStringLiteral("TABLEROWS")));
    values_.set(TbCols, numberOf(QStringLiteral("TABLECOLS")));
    // Same element order as UPDATEDATA reads. The number is kept even when no width is specified,
    // so it is there when the option is turned on again.
    values_.set(TbWidth, rt::Value::array({isOn(QStringLiteral("SPECIFYWIDTH")), numberOf(QStringLiteral("WIDTH")),
                                           isOn(QStringLiteral("PERCENTWIDTH"))}));
    // Without a selection the stored alignment stays as it was.
    if (auto *align = control<QComboBox>(QStringLiteral("ALIGNMENT")); align && align->currentIndex() >= 0)
        values_.set(TbAlign, align->currentData().toInt());
    values_.set(TbBorder, numberOf(QStringLiteral("BORDERSIZE")));
    values_.set(TbPadding, numberOf(QStringLiteral("CELLPADDING")));
    values_.set(TbSpacing, numberOf(QStringLiteral("CELLSPACING")));
    values_.set(TbBackground, rt::Value::array({isOn(QStringLiteral("USEBACKGROUND")), textOf(QStringLiteral("BACKGROUND"))}));
    return values_;
}

void HTMLTABLESWIN::ADJUSTCONTROLS()
{
    enable({QStringLiteral("WIDTH"), QStringLiteral("PERCENTWIDTH"), QStringLiteral("PIXELSWIDTH")},
           isOn(QStringLiteral("SPECIFYWIDTH")));
    enable({QStringLiteral("BACKGROUND"), QStringLiteral("PBBROWSEBACKGROUND")}, isOn(QStringLiteral("USEBACKGROUND")));
}

// The chain stops at the first problem, so one message appears at a time. Width and background are
// checked only when switched on. A width of 100 percent passes and 101 does not; a pixel width has
// no upper limit here. The emptiness test precedes the file test so that a blank field gets its
// own message.
bool HTMLTABLESWIN::VALIDATE()
{
    QString error;
    const bool width = isOn(QStringLiteral("SPECIFYWIDTH"));
    const bool background = isOn(QStringLiteral("USEBACKGROUND"));
    if (numberOf(QStringLiteral("TABLEROWS")) <= 0)
        error = QStringLiteral("Tables - Specify number of table rows");
    else if (numberOf(QStringLiteral("TABLECOLS")) <= 0)
        error = QStringLiteral("Tables - Specify number of table columns");
    else if (width && numberOf(QStringLiteral("WIDTH")) <= 0)
        error = QStringLiteral("Tables - Specify table width");
    else if (width && isOn(QStringLiteral("PERCENTWIDTH")) && numberOf(QStringLiteral("WIDTH")) > 100)
        error = QStringLiteral("Tables - Table width exceeds 100%");
    else if (background && textOf(QStringLiteral("BACKGROUND")).isEmpty())
        error = QStringLiteral("Tables - Specify background image");
    else if (background && !sys::isExistingFile(textOf(QStringLiteral("BACKGROUND"))))
        error = QStringLiteral("Tables - Background image does not exist");
    if (error.isEmpty())
        return true;
    ERRORMSG(this, error);
    return false;
}

// Takes a 1-based position, while changeColorTriple wants a 0-based index, hence the minus one.
void HTMLTABLESWIN::changeColor(int position)
{
    changeColorTriple(this, values_, position - 1);
    updateSwatch(position);
}

void HTMLTABLESWIN::updateSwatch(int position)
{
    // The names are picked by position - 8, not by the number in them: position 9, the cell
    // colour, gives entry 1, FIXEDTEXT10.
    static const QStringList names = {QStringLiteral("FIXEDTEXT8"), QStringLiteral("FIXEDTEXT10"), QStringLiteral("FIXEDTEXT12")};
    const rt::Value triple = values_.at(position - 1);
    if (auto *swatch = control<gui::ColorSwatch>(names.value(position - 8)))
        swatch->setColor(int(triple.at(0).toInt()), int(triple.at(1).toInt()), int(triple.at(2).toInt()));
}

void HTMLTABLESWIN::PBBROWSEBACKGROUND()
{
    const QString path = OPENIMAGEDIALOG(this, QStringLiteral("Select image to be used as table background"));
    if (!path.isEmpty())
        setText(QStringLiteral("BACKGROUND"), path);
}
