/*
 * Edits the title, logo, background, colours, margins and keywords of the generated pages. Text,
 * check boxes and keywords live in the controls between UPDATEDATA and PROPERTIESDATA, while a
 * chosen colour is written to values_ at once and its swatch repainted from there. Colour
 * positions are 1-based here, so position 6 is index 5, PrBackColor. The colour dialog step is a
 * free function because the tables page uses it too.
 */
#include "batch/pagepropertiespage.h"

#include "batch/pagejob.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/nameentry.h"
#include "platform/gui/colorswatch.h"
#include "platform/gui/edits.h"
#include "platform/gui/listbox.h"
#include "platform/gui/uiseam.h"
#include "platform/system/filenames.h"

#include <QLineEdit>

using namespace pagejob;

namespace {
// Ordered like the colour positions 6 to 10, since updateSwatch picks the name at position - 6.
// Position 8, the link colour, gives entry 2, HYPERLINKCOLORSAMPLE.
const QStringList swatches = {QStringLiteral("BACKCOLORSAMPLE"), QStringLiteral("TEXTCOLORSAMPLE"),
                              QStringLiteral("HYPERLINKCOLORSAMPLE"), QStringLiteral("VISITEDLINKCOLORSAMPLE"),
                              QStringLiteral("ACTIVELINKCOLORSAMPLE")};
} // namespace

// Although values is passed by value, the caller sees the new colour: the code relies on copies of
// an array sharing their elements. The same holds for triple, which is changed after it was
// fetched from values.
bool changeColorTriple(QWidget *owner, rt::Value values, int index)
{
    rt::Value triple = values.at(index);
    const QColor initial(int(triple.at(0).toInt()), int(triple.at(1).toInt()), int(triple.at(2).toInt()));
    const std::optional<QColor> chosen = gui::colorDialog(owner, initial);
    if (!chosen)
        return false;
    // An entry that is not an array has no elements to set, so a black triple is first put in its
    // place. This happens only after a colour was chosen, so cancelling leaves the entry as it
    // was.
    if (!triple.isArray()) {
        triple = rt::Value::array({0, 0, 0});
        values.set(index, triple);
    }
    triple.set(0, chosen->red());
    triple.set(1, chosen->green());
    triple.set(2, chosen->blue());
    return true;
}

HTMLPROPWIN::HTMLPROPWIN(QWidget *owner, const rt::Value &settings)
    : WebSettingsPage(QStringLiteral("HTMLPROPWIN"), owner)
{
    gui::setEntryPicture(control<QLineEdit>(QStringLiteral("TOPMARGIN")), QStringLiteral("99"));
    gui::setEntryPicture(control<QLineEdit>(QStringLiteral("LEFTMARGIN")), QStringLiteral("99"));
    UPDATEDATA(settings);
}

// Fills values_ first, then the controls from it, and ends with ADJUSTCONTROLS, which depends on
// the check boxes set here.
void HTMLPROPWIN::UPDATEDATA(const rt::Value &values)
{
    takeValues(values, defaultPropertiesData());
    setText(QStringLiteral("TITLE"), values_.at(PrTitle).toString());
    setText(QStringLiteral("LOGO"), values_.at(PrLogo).toString());
    setText(QStringLiteral("BACKIMAGE"), values_.at(PrBack).toString());
    setOn(QStringLiteral("USELOGO"), values_.at(PrUseLogo).toBool());
    setOn(QStringLiteral("USEBACKIMAGE"), values_.at(PrUseBack).toBool());
    // The 1-based positions 6 to 10 are the indexes PrBackColor (5) to PrActiveColor (9).
    for (int p = 6; p <= 10; ++p)
        updateSwatch(p);
    setOn(QStringLiteral("CHECKBOX1"), values_.at(PrUseTop).toBool());
    setOn(QStringLiteral("CHECKBOX2"), values_.at(PrUseLeft).toBool());
    setNumberText(QStringLiteral("TOPMARGIN"), values_.at(PrTop).toInt());
    setNumberText(QStringLiteral("LEFTMARGIN"), values_.at(PrLeft).toInt());
    if (gui::ListBox *list = control<gui::ListBox>(QStringLiteral("KEYWORDSLB"))) {
        // Loaded settings replace the list rather than add to it, so a reload does not double it.
        list->clearEntries();
        for (const rt::Value &word : values_.at(PrKeywords).elements())
            if (!word.toString().trimmed().isEmpty())
                list->addEntry(word.toString(), word.toString());
    }
    ADJUSTCONTROLS();
}

// Collects the controls into values_ and returns it. The colours are not read here because
// changeColor has already stored them.
rt::Value HTMLPROPWIN::PROPERTIESDATA()
{
    // A shorter array is grown to all 15 elements first, so that the highest index, PrKeywords
    // (14), exists when it is set.
    if (values_.size() < PropsSize)
        values_.resize(PropsSize);
    values_.set(PrTitle, textOf(QStringLiteral("TITLE")));
    values_.set(PrUseLogo, isOn(QStringLiteral("USELOGO")));
    values_.set(PrLogo, textOf(QStringLiteral("LOGO")));
    values_.set(PrUseBack, isOn(QStringLiteral("USEBACKIMAGE")));
    values_.set(PrBack, textOf(QStringLiteral("BACKIMAGE")));
    values_.set(PrUseTop, isOn(QStringLiteral("CHECKBOX1")));
    values_.set(PrTop, numberOf(QStringLiteral("TOPMARGIN")));
    values_.set(PrUseLeft, isOn(QStringLiteral("CHECKBOX2")));
    values_.set(PrLeft, numberOf(QStringLiteral("LEFTMARGIN")));
    // The keyword array is built anew from the list box, so removed keywords disappear from the
    // settings as well.
    rt::Value words = rt::Value::array();
    if (gui::ListBox *list = control<gui::ListBox>(QStringLiteral("KEYWORDSLB")))
        for (int i = 0; i < list->count(); ++i)
            words.append(list->item(i)->text());
    values_.set(PrKeywords, words);
    return values_;
}

void HTMLPROPWIN::ADJUSTCONTROLS()
{
    enable({QStringLiteral("LOGO"), QStringLiteral("PBBROWSELOGO")}, isOn(QStringLiteral("USELOGO")));
    enable({QStringLiteral("BACKIMAGE")}, isOn(QStringLiteral("USEBACKIMAGE")));
    enable({QStringLiteral("TOPMARGIN")}, isOn(QStringLiteral("CHECKBOX1")));
    enable({QStringLiteral("LEFTMARGIN")}, isOn(QStringLiteral("CHECKBOX2")));
}

// Reports at most one problem: the background is looked at only if the logo raised none. An option
// that is switched off is not checked, so a leftover path to a missing file does not block the
// page.
bool HTMLPROPWIN::VALIDATE()
{
    QString error;
    if (isOn(QStringLiteral("USELOGO"))) {
        if (textOf(QStringLiteral("LOGO")).isEmpty())
            error = QStringLiteral("Please specify an image to be used as logo");
        else if (!sys::isExistingFile(textOf(QStringLiteral("LOGO"))))
            error = QStringLiteral("Logo image file does not exist");
    }
    if (error.isEmpty() && isOn(QStringLiteral("USEBACKIMAGE"))) {
        if (textOf(QStringLiteral("BACKIMAGE")).isEmpty())
            error = QStringLiteral("Please specify an image to be used as background");
        else if (!sys::isExistingFile(textOf(QStringLiteral("BACKIMAGE"))))
            error = QStringLiteral("Background image file does not exist");
    }
    if (error.isEmpty())
        return true;
    ERRORMSG(this, error);
    return false;
}

void HTMLPROPWIN::PBBROWSELOGO()
{
    const QString path = OPENIMAGEDIALOG(this, QStringLiteral("Select image to be used as logo"));
    // An empty path means that no image was picked; the field then keeps its text.
    if (!path.isEmpty())
        setText(QStringLiteral("LOGO"), path);
}

void HTMLPROPWIN::PBBROWSEBACKIMAGE()
{
    const QString path = OPENIMAGEDIALOG(this, QStringLiteral("Select image to be used background"));
    if (!path.isEmpty())
        setText(QStringLiteral("BACKIMAGE"), path);
}

// Converts the 1-based position to the 0-based index that changeColorTriple expects: 8 becomes 7,
// PrLinkColor. The result can be ignored, since after a cancel the swatch is just painted again in
// the unchanged colour.
void HTMLPROPWIN::changeColor(int position)
{
    changeColorTriple(this, values_, position - 1);
    updateSwatch(position);
}

void HTMLPROPWIN::updateSwatch(int position)
{
    const rt::Value triple = values_.at(position - 1);
    if (auto *swatch = control<gui::ColorSwatch>(swatches.value(position - 6)))
        swatch->setColor(int(triple.at(0).toInt()), int(triple.at(1).toInt()), int(triple.at(2).toInt()));
}

void HTMLPROPWIN::PBNEWKEYWORD()
{
    // One line; several keywords are separated by commas.
    GETNAMEWIN prompt(this);
    prompt.setCaption(QStringLiteral("Add Keywords"));
    if (prompt.showModal() != 1)
        return;
    gui::ListBox *list = control<gui::ListBox>(QStringLiteral("KEYWORDSLB"));
    // Blank pieces are dropped and the rest trimmed, so "sea, ,sky" adds "sea" and "sky". Keywords
    // already in the list are not looked for here.
    for (const QString &word : prompt.THENAME().split(QLatin1Char(',')))
        if (list && !word.trimmed().isEmpty())
            list->addEntry(word.trimmed(), word.trimmed());
}

void HTMLPROPWIN::PBREMOVEKEYWORD()
{
    gui::ListBox *list = control<gui::ListBox>(QStringLiteral("KEYWORDSLB"));
    const QList<QListWidgetItem *> selected = list ? list->selectedItems() : QList<QListWidgetItem *>();
    if (selected.isEmpty()) {
        WARNINGMSG(this, QStringLiteral("Select at least one keyword to remove"));
        return;
    }
    // The row is looked up afresh for each item because every removal shifts the rows below it.
    // takeItem hands the item over to the caller, so it has to be deleted here.
    for (QListWidgetItem *item : selected)
        delete list->takeItem(list->row(item));
}
