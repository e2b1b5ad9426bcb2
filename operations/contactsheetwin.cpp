/*
 * Collects and checks the settings for contact sheets, then hands them back as one array in the
 * order that CONTACTSHEET reads. The constructor prepares the controls and POSTINIT puts in the
 * starting values. Colours are kept in three members that the change buttons update and the
 * swatches display; the other settings stay in their controls until PBOK reads them. PBOK stores
 * the array and closes only after every check has passed.
 */
#include "operations/contactsheetwin.h"

#include "engine/imagefiles.h"
#include "foundation/files.h"
#include "foundation/folderselect.h"
#include "foundation/messages.h"
#include "operations/contactsheet.h"
#include "operations/plainfilename.h"
#include "platform/gui/colorswatch.h"
#include "platform/gui/edits.h"
#include "platform/gui/uiseam.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

constexpr int jpegFormat = 3;

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

} // namespace

CONTACTSHEETWIN::CONTACTSHEETWIN(QWidget *owner) : gui::Dialog(QStringLiteral("CONTACTSHEETWIN"), owner)
{
    if (QComboBox *list = formatList()) {
        const rt::Value types = GETFILETYPES();
        // Each type holds its text at place 0 and its format code at place 1. The code becomes the
        // item data, which POSTINIT searches and PBOK reads, so the order of the list does not
        // matter.
        for (qsizetype i = 0; i < types.size(); ++i)
            list->addItem(types.at(i).at(0).toString(), int(types.at(i).at(1).toInt()));
    }
    for (const char *name : {"FINALWIDTH", "FINALHEIGHT", "THUMBWIDTH", "THUMBHEIGHT"})
        gui::setEntryPicture(edit(name), QStringLiteral("9999"));
    for (const char *name : {"HORSPACING", "VERSPACING", "BORDERSIZE"})
        gui::setEntryPicture(edit(name), QStringLiteral("99"));
    // Every sheet is written with the same fixed settings, so this button has nothing to offer.
    if (auto *saveOptions = control<QPushButton>(QStringLiteral("PBSAVEOPTIONS")))
        saveOptions->hide();
    for (const char *name : {"BACKPATERN", "THUMBPATERN", "BORDERCOLOR"})
        swatch(name)->setColor(Qt::black);
    setCaption(QStringLiteral("Create Contact Sheets"));
    // Comes last because it selects the starting format by its code, which works only once the
    // list is filled.
    POSTINIT();
}

QLineEdit *CONTACTSHEETWIN::edit(const char *name) const
{
    return control<QLineEdit>(QLatin1String(name));
}

QRadioButton *CONTACTSHEETWIN::radio(const char *name) const
{
    return control<QRadioButton>(QLatin1String(name));
}

QComboBox *CONTACTSHEETWIN::formatList() const
{
    return control<QComboBox>(QStringLiteral("IMAGETYPE"));
}

gui::ColorSwatch *CONTACTSHEETWIN::swatch(const char *name) const
{
    return control<gui::ColorSwatch>(QLatin1String(name));
}

rt::Value CONTACTSHEETWIN::GETFILETYPES()
{
    return FILETYPES();
}

// Edits, radio buttons and swatches are used here without a null test, so the dialog template must
// hold all of them; only the format list may be absent.
void CONTACTSHEETWIN::POSTINIT()
{
    radio("_640")->setChecked(true);
    updateCustomSize();
    edit("FINALFOLDER")->setText(GETTEMPORARYDIR());
    edit("FINALNAME")->setText(QStringLiteral("CSheet"));
    edit("THUMBWIDTH")->setText(QStringLiteral("80"));
    edit("THUMBHEIGHT")->setText(QStringLiteral("80"));
    edit("HORSPACING")->setText(QStringLiteral("10"));
    edit("VERSPACING")->setText(QStringLiteral("10"));
    edit("BORDERSIZE")->setText(QStringLiteral("0"));
    background_ = {0, 0, 0};
    thumbBackground_ = {0, 0, 0};
    // The border colour starts as red but the width as 0, so no border is drawn until a width is
    // entered.
    border_ = {255, 0, 0};
    if (QComboBox *list = formatList())
        list->setCurrentIndex(list->findData(jpegFormat));
    UPDATEBACKGROUNDCOLOR();
    UPDATETHUMBCOLOR();
    UPDATEBORDERCOLOR();
}

void CONTACTSHEETWIN::updateCustomSize()
{
    // Reads the state of the CUSTOM button instead of the event, so the same code serves the start
    // and each click. Switching to a fixed size disables the two edits but keeps their text.
    const bool custom = radio("CUSTOM")->isChecked();
    edit("FINALWIDTH")->setEnabled(custom);
    edit("FINALHEIGHT")->setEnabled(custom);
}

void CONTACTSHEETWIN::BUTTONCLICK(const gui::ControlEvent &event)
{
    static const QStringList sizes{QStringLiteral("_640"), QStringLiteral("_800"), QStringLiteral("_1024"),
                                   QStringLiteral("CUSTOM")};
    if (sizes.contains(event.name))
        updateCustomSize();
}

void CONTACTSHEETWIN::UPDATEBACKGROUNDCOLOR()
{
    swatch("BACKPATERN")->setColor(background_[0], background_[1], background_[2]);
}

void CONTACTSHEETWIN::UPDATETHUMBCOLOR()
{
    swatch("THUMBPATERN")->setColor(thumbBackground_[0], thumbBackground_[1], thumbBackground_[2]);
}

void CONTACTSHEETWIN::UPDATEBORDERCOLOR()
{
    swatch("BORDERCOLOR")->setColor(border_[0], border_[1], border_[2]);
}

// Works directly on the member it is given. Cancelling the colour dialog leaves the member
// unchanged and returns false, so the callers repaint their swatch only after a real choice.
bool CONTACTSHEETWIN::changeColour(Colour &colour)
{
    const std::optional<QColor> chosen = gui::colorDialog(this, QColor(colour[0], colour[1], colour[2]));
    if (!chosen)
        return false;
    colour = {chosen->red(), chosen->green(), chosen->blue()};
    return true;
}

void CONTACTSHEETWIN::PBCHANGE()
{
    if (changeColour(background_))
        UPDATEBACKGROUNDCOLOR();
}

void CONTACTSHEETWIN::PBCHANGETHUMBCOLOR()
{
    if (changeColour(thumbBackground_))
        UPDATETHUMBCOLOR();
}

void CONTACTSHEETWIN::PBCHANGEBORDER()
{
    if (changeColour(border_))
        UPDATEBORDERCOLOR();
}

void CONTACTSHEETWIN::PBBROWSEFOLDER()
{
    QString folder;
    // The folder edit keeps its text unless SELECTFOLDER reports success.
    if (SELECTFOLDER(this, QStringLiteral("Select folder to place contact sheet(s)"), folder))
        edit("FINALFOLDER")->setText(folder);
}

// The checks run from the sheet size down to the grid. Each failure shows one message and returns
// with the dialog still open and options_ untouched, so the user can correct the entry and press
// OK again.
void CONTACTSHEETWIN::PBOK()
{
    // These values stand for the _640 choice, which therefore has no branch of its own below.
    int sheetWidth = 640;
    int sheetHeight = 480;
    if (radio("_800")->isChecked()) {
        sheetWidth = 800;
        sheetHeight = 600;
    } else if (radio("_1024")->isChecked()) {
        sheetWidth = 1024;
        sheetHeight = 768;
    } else if (radio("CUSTOM")->isChecked()) {
        sheetWidth = gui::intIn(edit("FINALWIDTH"));
        sheetHeight = gui::intIn(edit("FINALHEIGHT"));
    }
    if (sheetWidth <= 0 || sheetHeight <= 0) {
        ERRORMSG(this, QStringLiteral("Define final image size"));
        return;
    }
    const int format = formatList() && formatList()->currentIndex() >= 0 ? formatList()->currentData().toInt() : 0;

    QString folder = edit("FINALFOLDER")->text().trimmed();
    if (folder.isEmpty()) {
        ERRORMSG(this, QStringLiteral("Define folder to place contact sheet file(s)"));
        return;
    }
    // Either kind of slash is accepted as an ending. The separator is needed because
    // contactSheetFileName puts the prefix straight after the folder.
    if (!endsWithSeparator(folder))
        folder += QDir::separator();

    const QString prefix = edit("FINALNAME")->text().trimmed();
    if (prefix.isEmpty()) {
        ERRORMSG(this, QStringLiteral("Define contact sheet file prefix"));
        return;
    }
    // A prefix that is not a plain file name is refused here with a message, since CONTACTSHEET
    // would only return false for it.
    if (!isPlainFileName(prefix)) {
        ERRORMSG(this, plainFileNameMessage());
        return;
    }

    const int thumbWidth = gui::intIn(edit("THUMBWIDTH"));
    const int thumbHeight = gui::intIn(edit("THUMBHEIGHT"));
    const int horSpacing = gui::intIn(edit("HORSPACING"));
    const int verSpacing = gui::intIn(edit("VERSPACING"));
    if (thumbWidth <= 0 || thumbHeight <= 0) {
        ERRORMSG(this, QStringLiteral("Thumbnail width and height must be greater than 0"));
        return;
    }
    const int border = gui::intIn(edit("BORDERSIZE"));
    // Equal sizes are refused too: a thumbnail 640 wide does not pass on a sheet 640 wide.
    if (thumbWidth >= sheetWidth || thumbHeight >= sheetHeight) {
        ERRORMSG(this, QStringLiteral("Thumbnail cannot be greater than final image"));
        return;
    }
    // Sheets that could not hold a single picture would silently not be made.
    const ContactSheetLayout layout =
        contactSheetLayout(sheetWidth, sheetHeight, thumbWidth, thumbHeight, horSpacing, verSpacing, border);
    // A border of exactly half is already too wide: with thumbnails of 80, a border of 40 leaves 0
    // for the picture, while 39 leaves 2 and passes.
    if (layout.pictureWidth <= 0 || layout.pictureHeight <= 0) {
        ERRORMSG(this, QStringLiteral("Border size must be less than half of thumbnail width and height"));
        return;
    }
    // Catches thumbnails that are smaller than the sheet but do not fit with their extras. A width
    // of 630 with spacing 20 needs 650 of the 640 pixels and gives 0 columns.
    if (layout.columns <= 0 || layout.rows <= 0) {
        ERRORMSG(this, QStringLiteral("Thumbnails with their border and spacing do not fit in final image"));
        return;
    }

    // The order must match the ContactSheetOption positions, as CONTACTSHEET finds each value only
    // by its place. The border width, for example, is place 12, between the background colour (9
    // to 11) and the border colour (13 to 15).
    options_ = rt::Value::array({sheetWidth, sheetHeight, format, folder, prefix, thumbWidth, thumbHeight, horSpacing,
                                 verSpacing, background_[0], background_[1], background_[2], border, border_[0],
                                 border_[1], border_[2], thumbBackground_[0], thumbBackground_[1],
                                 thumbBackground_[2]});
    closeWith(1);
}

// Leaves options_ as it was, so the close code -1 is what tells the caller not to use it.
void CONTACTSHEETWIN::PBCANCEL()
{
    closeWith(-1);
}
