/*
 * Runs the text overlay dialog, whose font and colours live in members while the text and the
 * transparent choice stay in the controls until OK. The change buttons update the members and then
 * call UPDATETEXTFONT or UPDATEBACKCOLOR, which show them in the labels and swatches. The TRANS
 * and SOLID buttons decide whether the background colour can be changed. PBOK reads the remaining
 * controls and closes with 1.
 */
#include "operations/overlaytextwin.h"

#include "foundation/guiext.h"
#include "foundation/valuehelpers.h"
#include "platform/gui/colorswatch.h"
#include "platform/gui/uiseam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString yesNo(bool on)
{
    return on ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

OVERLAYTEXTWIN::OVERLAYTEXTWIN(QWidget *owner) : AlignmentPadDialog(QStringLiteral("OVERLAYTEXTWIN"), owner)
{
    POSTINIT();
}

QRadioButton *OVERLAYTEXTWIN::transparentButton() const
{
    return control<QRadioButton>(QStringLiteral("TRANS"));
}

QRadioButton *OVERLAYTEXTWIN::solidButton() const
{
    return control<QRadioButton>(QStringLiteral("SOLID"));
}

// The text colour is handed over as one packed number, unlike the background, which the opener
// reads as three components.
int OVERLAYTEXTWIN::TEXTCOLOR() const
{
    return int(packRgb(textColor_.red(), textColor_.green(), textColor_.blue()));
}

void OVERLAYTEXTWIN::POSTINIT()
{
    startPad();
    fontName_ = QStringLiteral("Arial");
    fontSize_ = 10;
    bold_ = italic_ = underline_ = false;
    textColor_ = QColor(0, 0, 0);
    UPDATETEXTFONT();
    backColor_ = QColor(255, 255, 255);
    UPDATEBACKCOLOR();
    if (QRadioButton *trans = transparentButton())
        trans->setChecked(true);
    // Disabled explicitly, so that the start state does not depend on setChecked causing a click
    // event.
    enableBackground(false);
}

void OVERLAYTEXTWIN::UPDATETEXTFONT()
{
    // Pairs each label's name with its text, so a further font property needs just one more row.
    // The colour is set apart because it goes to a swatch.
    const std::pair<const char *, QString> values[] = {
        {"FONTNAME", fontName_},
        {"FONTSIZE", QString::number(fontSize_)},
        {"FONTBOLD", yesNo(bold_)},
        {"FONTITALICS", yesNo(italic_)},
        {"FONTUNDERLINE", yesNo(underline_)},
    };
    for (const auto &[name, text] : values) {
        if (auto *box = control<QLabel>(QLatin1String(name)))
            box->setText(text);
    }
    if (auto *swatch = control<gui::ColorSwatch>(QStringLiteral("FONTCOLOR")))
        swatch->setColor(textColor_);
}

void OVERLAYTEXTWIN::UPDATEBACKCOLOR()
{
    if (auto *swatch = control<gui::ColorSwatch>(QStringLiteral("BACKCOLOR")))
        swatch->setColor(backColor_);
}

void OVERLAYTEXTWIN::enableBackground(bool on)
{
    if (auto *swatch = control<gui::ColorSwatch>(QStringLiteral("BACKCOLOR")))
        swatch->setEnabled(on);
    if (auto *change = control<QPushButton>(QStringLiteral("PBCHANGEBACKCOLOR")))
        change->setEnabled(on);
}

// Decides by which button is checked, not by which one sent the event, so an event from either
// gives the same result. With neither checked, nothing changes.
void OVERLAYTEXTWIN::BUTTONCLICK(const gui::ControlEvent &event)
{
    if (event.name != QLatin1String("TRANS") && event.name != QLatin1String("SOLID"))
        return;
    if (transparentButton() && transparentButton()->isChecked())
        enableBackground(false);
    else if (solidButton() && solidButton()->isChecked())
        enableBackground(true);
}

void OVERLAYTEXTWIN::PBCHANGEFONT()
{
    STANDARDFONTDIALOG dialog(this);
    if (!dialog.SHOW())
        return;
    // The leading :: picks the global type FONT, as distinct from the dialog's method of the same
    // name.
    const ::FONT font = dialog.FONT();
    fontName_ = font.FONTNAME();
    fontSize_ = font.POINTSIZE();
    bold_ = font.bold();
    italic_ = font.italic();
    underline_ = font.underline();
    const QColor color = dialog.THECOLOR();
    // An invalid colour keeps the previous text colour, while the font chosen with it is still
    // taken over.
    if (color.isValid())
        textColor_ = QColor(color.red(), color.green(), color.blue());
    UPDATETEXTFONT();
}

void OVERLAYTEXTWIN::PBCHANGECOLOR()
{
    const std::optional<QColor> chosen = gui::colorDialog(this, textColor_);
    if (!chosen || !chosen->isValid())
        return;
    textColor_ = QColor(chosen->red(), chosen->green(), chosen->blue());
    UPDATETEXTFONT();
}

void OVERLAYTEXTWIN::PBCHANGEBACKCOLOR()
{
    const std::optional<QColor> chosen = gui::colorDialog(this, backColor_);
    if (!chosen || !chosen->isValid())
        return;
    // The background colour is kept even if Transparent is chosen afterwards, so the opener has to
    // look at TRANS() before using it.
    backColor_ = QColor(chosen->red(), chosen->green(), chosen->blue());
    UPDATEBACKCOLOR();
}

void OVERLAYTEXTWIN::PBOK()
{
    auto *text = control<QLineEdit>(QStringLiteral("WATERTEXT"));
    // An empty text is accepted and still closes with 1.
    text_ = text ? text->text() : QString();
    readMargins();
    transparent_ = transparentButton() && transparentButton()->isChecked();
    closeWith(1);
}

// Font and colour changes are already in the members by now and are not rolled back; the result of
// -1 is what marks them as void.
void OVERLAYTEXTWIN::PBCANCEL()
{
    closeWith(-1);
}
