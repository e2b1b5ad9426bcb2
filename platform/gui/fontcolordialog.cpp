#include "fontcolordialog.h"

#include "uiseam.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace gui {

namespace {

// Qt's chooser preselects a style by its usual name; for families whose upright style has
// another name ("Book") it picks the first listed, often the oblique one. Naming the style
// that matches the font's weight and slant keeps the font as it was.
QFont withStyleName(QFont font)
{
    if (!font.styleName().isEmpty())
        return font;
    // The database does not always report a style's width: tell width variants by their name.
    static const QRegularExpression widthVariant(QStringLiteral("condensed|expanded|narrow|wide|compressed"),
                                                 QRegularExpression::CaseInsensitiveOption);
    const auto stretchOf = [](const QFont &f) { return f.stretch() == 0 ? 100 : f.stretch(); };
    QString best;
    int bestDistance = 0;
    for (const QString &style : QFontDatabase::styles(font.family())) {
        const QFont candidate = QFontDatabase::font(font.family(), style, 12);
        const int distance = ((candidate.style() == QFont::StyleNormal) != (font.style() == QFont::StyleNormal) ? 10000 : 0)
            + qAbs(int(candidate.weight()) - int(font.weight())) + qAbs(stretchOf(candidate) - stretchOf(font))
            + (stretchOf(font) == 100 && widthVariant.match(style).hasMatch() ? 500 : 0);
        if (best.isEmpty() || distance < bestDistance) {
            best = style;
            bestDistance = distance;
        }
    }
    if (!best.isEmpty())
        font.setStyleName(best);
    return font;
}

} // namespace

FontColorDialog::FontColorDialog(QWidget *owner, const QFont &font, const QColor &initialColor)
    : QDialog(owner)
{
    setWindowTitle(tr("Font"));
    setObjectName(QStringLiteral("fontColorDialog"));

    // QFontDialog is a dialog of its own; shown as a plain widget without its buttons it becomes
    // the font part of this one.
    fontChooser = new QFontDialog(withStyleName(font), this);
    fontChooser->setObjectName(QStringLiteral("fontChooser"));
    fontChooser->setWindowFlags(Qt::Widget);
    fontChooser->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fontChooser->setCurrentFont(withStyleName(font));
    // Embedded, its own grip and margins would stand in the middle of this dialog.
    fontChooser->setSizeGripEnabled(false);
    if (QLayout *inner = fontChooser->layout())
        inner->setContentsMargins(0, 0, 0, 0);

    auto *colorLabel = new QLabel(tr("&Color:"), this);
    swatch = new QLabel(this);
    swatch->setObjectName(QStringLiteral("colorSwatch"));
    swatch->setFixedSize(48, 20);
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    changeButton = new QPushButton(tr("C&hange..."), this);
    changeButton->setObjectName(QStringLiteral("changeColor"));
    colorLabel->setBuddy(changeButton);
    connect(changeButton, &QPushButton::clicked, this, &FontColorDialog::chooseColor);

    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(swatch);
    colorRow->addWidget(changeButton);
    colorRow->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fontChooser);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    setSelectedColor(initialColor.isValid() ? initialColor : QColor(Qt::black));
}

QFont FontColorDialog::selectedFont() const
{
    return fontChooser->currentFont();
}

QColor FontColorDialog::selectedColor() const
{
    return color;
}

void FontColorDialog::setSelectedColor(const QColor &newColor)
{
    color = newColor;
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, color);
    swatch->setPalette(palette);
    swatch->setToolTip(color.name());
    // The sample of the font chooser is the one edit inside a group box; it shows the colour too.
    for (QLineEdit *edit : fontChooser->findChildren<QLineEdit *>()) {
        if (!qobject_cast<QGroupBox *>(edit->parentWidget()))
            continue;
        QPalette samplePalette = edit->palette();
        samplePalette.setColor(QPalette::Text, color);
        edit->setPalette(samplePalette);
    }
}

void FontColorDialog::chooseColor()
{
    if (auto chosen = colorDialog(this, color))
        setSelectedColor(*chosen);
}

} // namespace gui
