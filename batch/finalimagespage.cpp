/*
 * Holds the output settings of a batch run: format, folder, naming rule, overwrite rule and JPEG
 * options. The controls themselves are the only store; getters read them and setters write them,
 * and a missing control gives a default or is passed over. Construction fills the format list and
 * sets the starting choices, after which events keep the quality field and its slider equal and
 * enable the prefix or suffix field that the naming rule uses.
 */
#include "batch/finalimagespage.h"

#include "engine/imagefiles.h"
#include "engine/jpegoptions.h"
#include "foundation/folderselect.h"
#include "platform/gui/edits.h"
#include "platform/gui/listbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The page is neither modal nor centred, since it can sit inside another window.
gui::DialogStyle pageStyle()
{
    gui::DialogStyle style;
    style.modal = false;
    style.centred = false;
    return style;
}

// The first button of the group that is on, by its code; 3 when neither of the first two is.
int groupCode(QRadioButton *first, QRadioButton *second)
{
    if (first && first->isChecked())
        return 1;
    if (second && second->isChecked())
        return 2;
    return 3;
}

} // namespace

BEFINALIMAGESWIN::BEFINALIMAGESWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("BEFINALIMAGESWIN"), owner, pageStyle())
{
    setCaption(QStringLiteral("Dialog Caption"));
    if (QLineEdit *quality = edit("JPGQUALITY"))
        gui::setEntryPicture(quality, QStringLiteral("999"));
    // The range has to be set before a quality is shown: a new QSlider ends at 99, so a value of
    // 100 would be cut.
    if (QSlider *slider = qualitySlider())
        slider->setRange(1, 100);
    POSTINIT();
}

QComboBox *BEFINALIMAGESWIN::formatList() const
{
    return control<QComboBox>(QStringLiteral("FORMATTYPE"));
}

QLineEdit *BEFINALIMAGESWIN::edit(const char *name) const
{
    return control<QLineEdit>(QLatin1String(name));
}

QRadioButton *BEFINALIMAGESWIN::radio(const char *name) const
{
    return control<QRadioButton>(QLatin1String(name));
}

QSlider *BEFINALIMAGESWIN::qualitySlider() const
{
    return control<QSlider>(QStringLiteral("QUALITYSL"));
}

QCheckBox *BEFINALIMAGESWIN::progressiveBox() const
{
    return control<QCheckBox>(QStringLiteral("PROGRESSIVE"));
}

void BEFINALIMAGESWIN::POSTINIT()
{
    if (QComboBox *list = formatList()) {
        const rt::Value types = FILETYPES();
        std::vector<std::pair<QString, int>> rows;
        for (qsizetype i = 0; i < types.size(); ++i)
            rows.emplace_back(types.at(i).at(0).toString(), int(types.at(i).at(1).toInt()));
        // Code 0 stands for keeping the source's format. The entry is sorted in among the others,
        // so its row is not fixed and it is found by code.
        rows.emplace_back(QStringLiteral("same as original"), 0);
        // Labels that compare equal keep the order in which FILETYPES gave them.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto &a, const auto &b) { return gui::listBoxLess(a.first, b.first); });
        list->clear();
        // The code travels as the item's data, which is what FORMATTYPE reads and setFORMATTYPE
        // searches.
        for (const auto &[label, code] : rows)
            list->addItem(label, code);
    }
    setFORMATTYPE(0);
    if (QRadioButton *same = radio("SAME"))
        same->setChecked(true);
    if (QRadioButton *never = radio("OVERNEVER"))
        never->setChecked(true);
    setPROGRESSIVE(rememberedJpegProgressive() == 1);
    setJPGQUALITY(rememberedJpegQuality());
    // Runs after the naming button is set; with SAME chosen, both text fields end up disabled.
    ADJUSTCONTROLS();
}

void BEFINALIMAGESWIN::ADJUSTCONTROLS()
{
    if (QLineEdit *suffix = edit("SUFFIX"))
        suffix->setEnabled(radio("APPENDSUFFIX") && radio("APPENDSUFFIX")->isChecked());
    if (QLineEdit *prefix = edit("PREFIX"))
        prefix->setEnabled(radio("APPENDPREFIX") && radio("APPENDPREFIX")->isChecked());
}

void BEFINALIMAGESWIN::BUTTONCLICK(const gui::ControlEvent &)
{
    ADJUSTCONTROLS();
}

void BEFINALIMAGESWIN::EDITCHANGE(const gui::ControlEvent &)
{
    QLineEdit *quality = edit("JPGQUALITY");
    if (!quality)
        return;
    // Typing 250 turns the field into 100. Small values are not raised here; the slider stops at
    // its own minimum of 1.
    if (gui::intIn(quality) > 100)
        quality->setText(QStringLiteral("100"));
    // Field and slider update each other. This comes to rest because Qt sends no change signal
    // when a slider or line edit is given the value it already has.
    if (QSlider *slider = qualitySlider())
        slider->setValue(gui::intIn(quality));
}

void BEFINALIMAGESWIN::HORIZONTALSLIDE(const gui::ControlEvent &event)
{
    if (QLineEdit *quality = edit("JPGQUALITY"))
        quality->setText(QString::number(event.position));
}

void BEFINALIMAGESWIN::PBBROWSE()
{
    QString folder;
    // When the folder dialog gives no folder, the field keeps its text.
    if (SELECTFOLDER(this, QStringLiteral("Select folder to place final images"), folder))
        setFOLDER(folder);
}

int BEFINALIMAGESWIN::FORMATTYPE() const
{
    QComboBox *list = formatList();
    // With no current item the data is invalid and converts to 0, the same code as "same as
    // original".
    return list ? list->currentData().toInt() : 0;
}

void BEFINALIMAGESWIN::setFORMATTYPE(long long code)
{
    if (QComboBox *list = formatList()) {
        const int row = list->findData(int(code));
        // findData answers -1 for a code that is not in the list; the present choice then stays.
        if (row >= 0)
            list->setCurrentIndex(row);
    }
}

QString BEFINALIMAGESWIN::FOLDER() const
{
    return edit("FOLDER") ? edit("FOLDER")->text().trimmed() : QString();
}

void BEFINALIMAGESWIN::setFOLDER(const QString &folder)
{
    if (QLineEdit *e = edit("FOLDER"))
        e->setText(folder);
}

int BEFINALIMAGESWIN::NAMING() const
{
    // Gives 1 for SAME, 2 for APPENDSUFFIX and 3 otherwise, the same order as the button table in
    // setNAMING, so a rule that was set reads back unchanged.
    return groupCode(radio("SAME"), radio("APPENDSUFFIX"));
}

void BEFINALIMAGESWIN::setNAMING(long long rule)
{
    static const char *const buttons[] = {"SAME", "APPENDSUFFIX", "APPENDPREFIX"};
    // Guards the table index: rule 3 reads entry 2, and anything outside 1 to 3 changes nothing.
    if (rule < 1 || rule > 3)
        return;
    if (QRadioButton *button = radio(buttons[rule - 1]))
        button->setChecked(true);
    // Checking a button from code emits no clicked signal in Qt, so the text fields are brought
    // into line here.
    ADJUSTCONTROLS();
}

QString BEFINALIMAGESWIN::THEPREFIX() const
{
    // The text is returned even while the field is disabled; NAMING tells whether it applies.
    return edit("PREFIX") ? edit("PREFIX")->text().trimmed() : QString();
}

void BEFINALIMAGESWIN::setTHEPREFIX(const QString &text)
{
    if (QLineEdit *e = edit("PREFIX"))
        e->setText(text);
}

QString BEFINALIMAGESWIN::THESUFFIX() const
{
    return edit("SUFFIX") ? edit("SUFFIX")->text().trimmed() : QString();
}

void BEFINALIMAGESWIN::setTHESUFFIX(const QString &text)
{
    if (QLineEdit *e = edit("SUFFIX"))
        e->setText(text);
}

int BEFINALIMAGESWIN::OVERWRITE() const
{
    // The codes match OverwriteRule: 1 always, 2 never, 3 ask. The last is also the answer when no
    // button is on.
    return groupCode(radio("OVERALWAYS"), radio("OVERNEVER"));
}

void BEFINALIMAGESWIN::setOVERWRITE(long long rule)
{
    static const char *const buttons[] = {"OVERALWAYS", "OVERNEVER", "OVERASK"};
    if (rule < 1 || rule > 3)
        return;
    if (QRadioButton *button = radio(buttons[rule - 1]))
        button->setChecked(true);
}

int BEFINALIMAGESWIN::JPGQUALITY() const
{
    return edit("JPGQUALITY") ? gui::intIn(edit("JPGQUALITY")) : 0;
}

void BEFINALIMAGESWIN::setJPGQUALITY(long long quality)
{
    // The number goes in as given; the limit of 100 is applied in EDITCHANGE, not here.
    if (QLineEdit *e = edit("JPGQUALITY"))
        e->setText(QString::number(quality));
}

bool BEFINALIMAGESWIN::PROGRESSIVE() const
{
    return progressiveBox() && progressiveBox()->isChecked();
}

void BEFINALIMAGESWIN::setPROGRESSIVE(bool on)
{
    if (QCheckBox *box = progressiveBox())
        box->setChecked(on);
}

void BEFINALIMAGESWIN::showEvent(QShowEvent *event)
{
    // Only a page shown as a window of its own gets the gui::Dialog handling; an embedded one
    // leaves its position to its parent.
    if (isWindow())
        gui::Dialog::showEvent(event);
    else
        QDialog::showEvent(event);
}
