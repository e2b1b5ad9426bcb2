/*
 * Edits the print settings: the constructor fills the controls from the settings store, and OK
 * writes them all back. Cancel closes without writing. The numeric edits are driven by one table
 * that pairs a control with its stored value, so loading, saving and the entry picture cover the
 * same fields. Each of the two choices is stored as 1 or 2.
 */
#include "foundation/pagesetup.h"

#include "foundation/settings.h"
#include "platform/gui/edits.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {
const QString Section = QStringLiteral("Print Options");
} // namespace

// A new numeric setting needs a row here and an edit of that name in the dialog; the three loops
// over this table then handle it.
const std::vector<OPTIONSWIN::Field> &OPTIONSWIN::numericFields()
{
    static const std::vector<Field> fields = {
        {"STARTINGROW", "Starting Row"},      {"STARTINGCOLUMN", "Starting Col"},
        {"IMAGEWIDTH", "Image Width"},        {"IMAGEHEIGHT", "Image Height"},
        {"NOOFIMAGES", "Images Per Column"},  {"HORSPACING", "Horizontal Spacing"},
        {"VERSPACING", "Vertical Spacing"},   {"SISTARTINGROW", "SI Starting Row"},
        {"SISTARTINGCOLUMN", "SI Starting Col"}, {"LEFTMARGIN", "Left Margin"},
        {"RIGHTMARGIN", "Right Margin"},      {"TOPMARGIN", "Top Margin"},
        {"BOTTOMMARGIN", "Bottom Margin"},
    };
    return fields;
}

OPTIONSWIN::OPTIONSWIN(QWidget *owner) : gui::Dialog(QStringLiteral("OPTIONSWIN"), owner)
{
    for (const Field &f : numericFields())
        gui::setEntryPicture(control<QLineEdit>(QString::fromLatin1(f.control)), QStringLiteral("999"));
    // The user cannot type here, but code still can: POSTINIT shows the stored logo and PBOK
    // writes the same text back.
    if (auto *logo = control<QLineEdit>(QStringLiteral("COMPANYLOGO")))
        logo->setEnabled(false);
    // orientationValue returns this property, and PBOK compares it with "P", so the letters here
    // and there must agree.
    if (auto *p = control<QRadioButton>(QStringLiteral("PRORTRAIT")))
        p->setProperty("value", QStringLiteral("P"));
    if (auto *l = control<QRadioButton>(QStringLiteral("LANDSCAPE")))
        l->setProperty("value", QStringLiteral("L"));
    setCaption(QStringLiteral("Page Setup"));
    // Called last, when the controls are prepared. Inside a constructor the call reaches this
    // class's POSTINIT, even for an object of a derived class.
    POSTINIT();
}

QString OPTIONSWIN::orientationValue() const
{
    for (const char *name : {"PRORTRAIT", "LANDSCAPE"}) {
        auto *b = control<QRadioButton>(QString::fromLatin1(name));
        if (b && b->isChecked())
            return b->property("value").toString();
    }
    // With neither button pressed the result is empty, which PBOK stores as 2, landscape.
    return {};
}

void OPTIONSWIN::POSTINIT()
{
    if (auto *logo = control<QLineEdit>(QStringLiteral("COMPANYLOGO")))
        logo->setText(ORVAN_QUERYRTREGSTRING(Section, QStringLiteral("Company Logo")));
    for (const Field &f : numericFields()) {
        if (auto *e = control<QLineEdit>(QString::fromLatin1(f.control)))
            e->setText(QString::number(GETINTFROMREG(Section, QString::fromLatin1(f.value))));
    }
    // Only 1 selects actual size; any other stored number falls to fit in page. Orientation below
    // works the same way, so a stored 2 comes back as landscape.
    const bool actual = GETINTFROMREG(Section, QStringLiteral("SI Print Type")) == 1;
    if (auto *b = control<QRadioButton>(actual ? QStringLiteral("ACTUALSIZE") : QStringLiteral("FITINPAGE")))
        b->setChecked(true);
    const bool portrait = GETINTFROMREG(Section, QStringLiteral("Orientation")) == 1;
    if (auto *b = control<QRadioButton>(portrait ? QStringLiteral("PRORTRAIT") : QStringLiteral("LANDSCAPE")))
        b->setChecked(true);
}

void OPTIONSWIN::PBOK()
{
    if (auto *logo = control<QLineEdit>(QStringLiteral("COMPANYLOGO")))
        ORVAN_SETRTREGSTRING(Section, QStringLiteral("Company Logo"), logo->text());
    for (const Field &f : numericFields())
        ORVAN_SETRTREGINT(Section, QString::fromLatin1(f.value), gui::intIn(control<QLineEdit>(QString::fromLatin1(f.control))));
    auto *actual = control<QRadioButton>(QStringLiteral("ACTUALSIZE"));
    ORVAN_SETRTREGINT(Section, QStringLiteral("SI Print Type"), actual && actual->isChecked() ? 1 : 2);
    ORVAN_SETRTREGINT(Section, QStringLiteral("Orientation"), orientationValue() == QLatin1String("P") ? 1 : 2);
    // Closed only after all values are written, so whoever waits for result 1 can read the new
    // settings.
    closeWith(1);
}

void OPTIONSWIN::PBCANCEL()
{
    closeWith(-1);
}
