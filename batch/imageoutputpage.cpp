/*
 * Moves one block of output settings between a page's controls and its settings array, and edits
 * the list of processing commands. The positions given at construction say where each value lies,
 * so the same code serves pages whose arrays are laid out differently. showShared fills the
 * controls and readShared writes them back; in between, commands_ is the working list and the list
 * box shows it row for row. The button methods depend on that match, because a selected row is
 * used as the index into commands_.
 */
#include "batch/imageoutputpage.h"

#include "batch/batchrun.h"
#include "batch/commandbuilder.h"
#include "batch/commandlistpage.h"
#include "engine/commandinfo.h"
#include "engine/imagefiles.h"
#include "engine/naming.h"
#include "foundation/messages.h"
#include "foundation/valuehelpers.h"
#include "platform/gui/edits.h"
#include "platform/gui/listbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>

namespace {
// Each button list pairs by index with the code list of the same group below, so SAME stands for
// NamingRule::Original and OVERASK for OverwriteRule::Ask. An entry added or moved in one list
// needs the same change in the other.
const QStringList namingButtons = {QStringLiteral("SAME"), QStringLiteral("APPENDSUFFIX"), QStringLiteral("APPENDPREFIX")};
const QStringList overwriteButtons = {QStringLiteral("OVERALWAYS"), QStringLiteral("OVERNEVER"), QStringLiteral("OVERASK")};
const QList<int> namingCodes = {NamingRule::Original, NamingRule::AutoSuffix, NamingRule::AutoPrefix};
const QList<int> overwriteCodes = {OverwriteRule::Always, OverwriteRule::Never, OverwriteRule::Ask};
} // namespace

ImageOutputPage::ImageOutputPage(const QString &className, QWidget *owner, Positions positions)
    : WebSettingsPage(className, owner), pos_(positions)
{
    if (auto *q = control<QLineEdit>(QStringLiteral("JPGQUALITY")))
        gui::setEntryPicture(q, QStringLiteral("999"));
}

gui::ListBox *ImageOutputPage::commandList() const
{
    return control<gui::ListBox>(QStringLiteral("LISTBOX1"));
}

// Has to run before showShared, which looks the format up in these rows; refilling the combo also
// drops the current choice.
void ImageOutputPage::fillFormats()
{
    auto *combo = control<QComboBox>(QStringLiteral("FORMATTYPE"));
    if (!combo)
        return;
    QList<QPair<QString, int>> rows;
    const rt::Value table = FILETYPES();
    for (const rt::Value &row : table.elements())
        rows.append({row.at(0).toString(), int(row.at(1).toInt())});
    // Sorted by name without regard to case. The format code travels along as item data, so the
    // row order does not affect the stored value.
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    combo->clear();
    for (const auto &row : rows)
        combo->addItem(row.first, row.second);
}

void ImageOutputPage::showShared()
{
    // A code that is not in the combo gives index -1, which leaves it without a choice; readShared
    // then skips the format and the stored code survives.
    if (auto *combo = control<QComboBox>(QStringLiteral("FORMATTYPE")))
        combo->setCurrentIndex(combo->findData(int(values_.at(pos_.format).toInt())));
    setText(QStringLiteral("FOLDER"), values_.at(pos_.folder).toString());
    setGroup(namingButtons, namingCodes, values_.at(pos_.naming).toInt());
    setText(QStringLiteral("SUFFIX"), values_.at(pos_.suffix).toString());
    setText(QStringLiteral("PREFIX"), values_.at(pos_.prefix).toString());
    setGroup(overwriteButtons, overwriteCodes, values_.at(pos_.overwrite).toInt());
    setNumberText(QStringLiteral("JPGQUALITY"), values_.at(pos_.quality).toInt());
    setOn(QStringLiteral("PROGRESSIVE"), values_.at(pos_.progressive).toBool());
    // Settings without a command list get an empty one, so that adding and removing have an array
    // to work on.
    if (!values_.at(pos_.commands).isArray())
        values_.set(pos_.commands, rt::Value::array());
    commands_ = values_.at(pos_.commands);
    UPDATELB();
}

void ImageOutputPage::readShared()
{
    if (auto *combo = control<QComboBox>(QStringLiteral("FORMATTYPE")); combo && combo->currentIndex() >= 0)
        values_.set(pos_.format, combo->currentData().toInt());
    values_.set(pos_.folder, textOf(QStringLiteral("FOLDER")));
    values_.set(pos_.naming, firstOn(namingButtons, namingCodes, values_.at(pos_.naming)));
    values_.set(pos_.suffix, textOf(QStringLiteral("SUFFIX")));
    values_.set(pos_.prefix, textOf(QStringLiteral("PREFIX")));
    values_.set(pos_.overwrite, firstOn(overwriteButtons, overwriteCodes, values_.at(pos_.overwrite)));
    values_.set(pos_.commands, commands_);
    values_.set(pos_.quality, numberOf(QStringLiteral("JPGQUALITY")));
    values_.set(pos_.progressive, isOn(QStringLiteral("PROGRESSIVE")));
}

void ImageOutputPage::EDITCHANGE(const gui::ControlEvent &event)
{
    if (event.name == QLatin1String("JPGQUALITY"))
        qualityChanged();
}

void ImageOutputPage::qualityChanged()
{
    if (syncing_)
        return;
    // Writing the edit or the slider can raise change events that lead back here; the flag makes
    // such a nested call return at once. An entry of 250 sets the edit to 100 and then the slider
    // to 100.
    syncing_ = true;
    auto *edit = control<QLineEdit>(QStringLiteral("JPGQUALITY"));
    if (edit && gui::intIn(edit) > 100)
        edit->setText(QStringLiteral("100"));
    if (auto *slider = control<QSlider>(QStringLiteral("QUALITYSL")); slider && edit)
        slider->setValue(gui::intIn(edit));
    syncing_ = false;
}

void ImageOutputPage::HORIZONTALSLIDE(const gui::ControlEvent &event)
{
    if (event.name == QLatin1String("QUALITYSL"))
        setNumberText(QStringLiteral("JPGQUALITY"), event.position);
}

void ImageOutputPage::UPDATELB()
{
    gui::ListBox *list = commandList();
    if (!list)
        return;
    // Rebuilding the list loses the selection, so the methods that move or remove a command select
    // a row again afterwards.
    list->clearEntries();
    for (const rt::Value &command : commands_.elements())
        list->addEntry(command.at(1).toString(), int(command.at(0).toInt()));
}

void ImageOutputPage::selectRow(int row)
{
    if (gui::ListBox *list = commandList()) {
        if (row < 0)
            list->setCurrentRow(-1);
        else
            list->selectRow(row);
    }
}

void ImageOutputPage::PBADD()
{
    ADDNEWACTIONWIN chooser(this);
    if (chooser.showModal() != 1)
        return;
    const rt::Value command = GETCOMMANDDETAILS(this, chooser.ACTION());
    if (command.size() == 0)
        return;
    // The array and the list box both get the entry at their end, which keeps rows and indexes
    // equal without a rebuild.
    commands_.append(command);
    if (gui::ListBox *list = commandList())
        list->addEntry(command.at(1).toString(), int(command.at(0).toInt()));
}

void ImageOutputPage::PBREMOVE()
{
    const int row = commandList() ? commandList()->selectedRow() : -1;
    if (row < 0) {
        INFOMESSAGE(this, QStringLiteral("Select an action to remove"));
        return;
    }
    if (!CONFIRMDELETE(this, QStringLiteral("Selected action will be removed")))
        return;
    commands_.removeAt(row);
    UPDATELB();
    // Selects the command that took the removed one's place, or else the new last row. With three
    // commands, removing row 2 leaves two and min(2, 1) selects row 1; removing the only one
    // clears the selection.
    selectRow(commands_.size() == 0 ? -1 : std::min<int>(row, int(commands_.size()) - 1));
}

void ImageOutputPage::PBMOVEUP()
{
    const int row = commandList() ? commandList()->selectedRow() : -1;
    if (row < 0) {
        INFOMESSAGE(this, QStringLiteral("Select an action to move up"));
        return;
    }
    if (row == 0)
        return;
    // The positions passed count from 1 while rows count from 0: moving row 2 up passes 2 and 3,
    // the entries in rows 1 and 2.
    SWAPARRAYELEMENTS(commands_, row, row + 1);
    UPDATELB();
    selectRow(row - 1);
}

void ImageOutputPage::PBMOVEDOWN()
{
    const int row = commandList() ? commandList()->selectedRow() : -1;
    if (row < 0) {
        INFOMESSAGE(this, QStringLiteral("Select an action to move down"));
        return;
    }
    if (row + 1 >= commands_.size())
        return;
    // Counted from 1 here too: moving row 0 down passes 1 and 2.
    SWAPARRAYELEMENTS(commands_, row + 1, row + 2);
    UPDATELB();
    selectRow(row + 1);
}

void ImageOutputPage::PBDETAILS()
{
    const int row = commandList() ? commandList()->selectedRow() : -1;
    if (row < 0 || row >= commands_.size()) {
        INFOMESSAGE(this, QStringLiteral("Select an action to view details"));
        return;
    }
    const rt::Value command = commands_.at(row);
    DETWIN details(this);
    details.setCaption(command.at(1).toString());
    details.setMESSAGE(GETCOMMANDINFO(command));
    details.showModal();
}
