/*
 * Gathers the choices of three pages, checks them and starts a batch run, and saves or loads the
 * same choices as a settings record. PBGO takes its values from the pages and hands them to
 * BATCHPROCESS, which returns while the run goes on; a callback then gives the buttons back.
 * settingsValues and takeSettings are the two directions of one positional array, so they must
 * change together.
 */
#include "batch/batcheditwin.h"

#include "batch/batchrun.h"
#include "batch/commandlistpage.h"
#include "batch/finalimagespage.h"
#include "batch/sourceimagespages.h"
#include "batch/toolwindow.h"
#include "engine/naming.h"
#include "foundation/files.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/messages.h"
#include "foundation/resourceclasses.h"
#include "platform/gui/tabcontrol.h"

#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>

namespace {

// Either separator counts as an ending, so "C:/out/" is left alone and "C:/out" gains the
// platform's own. An empty folder would turn into a bare separator, the root, so callers must rule
// it out first.
QString withFinalSeparator(const QString &folder)
{
    if (folder.endsWith(QDir::separator()) || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QDir::separator();
}

// A flag may come as a logical or as a number, where 0 is false and any other whole number, such
// as 1, is true.
bool logicalValue(const rt::Value &v)
{
    return v.isLogical() ? v.toBool() : v.toInt() != 0;
}

} // namespace

BATCHEDITWIN::BATCHEDITWIN(QWidget *owner, const QStringList *files)
    : gui::Dialog(QStringLiteral("BATCHEDITWIN"), owner)
{
    setCaption(QStringLiteral("Batch Image Editor"));
    setWindowIcon(res::BATCHEDITICON());
    source_ = new BESOURCEIMAGESWIN(this);
    final_ = new BEFINALIMAGESWIN(this);
    actions_ = new BEACTIONSWIN(this);
    appendToolPages(tabs(), {{source_, QStringLiteral("Source Images")},
                             {final_, QStringLiteral("Final Images")},
                             {actions_, QStringLiteral("Editing Commands")}});
    // With nullptr or an empty list the source page stays as its constructor left it.
    if (files && !files->isEmpty())
        source_->LOADFILES(*files);
}

gui::TabControl *BATCHEDITWIN::tabs() const
{
    return control<gui::TabControl>(QStringLiteral("TABCONTROL1"));
}

QCheckBox *BATCHEDITWIN::showThumbBox() const
{
    return control<QCheckBox>(QStringLiteral("SHOWTHUMB"));
}

void BATCHEDITWIN::PBGO()
{
    // The pages are read once, ahead of the checks, so the values checked are the very ones the
    // run receives.
    const bool showThumb = showThumbBox() && showThumbBox()->isChecked();
    const rt::Value sources = source_->SELECTEDFILES();
    const int format = final_->FORMATTYPE();
    const QString folder = final_->FOLDER();
    const int naming = final_->NAMING();
    const QString prefix = final_->THEPREFIX();
    const QString suffix = final_->THESUFFIX();
    const int overwrite = final_->OVERWRITE();
    const int quality = final_->JPGQUALITY();
    const int progressive = final_->PROGRESSIVE() ? 1 : 0;
    const rt::Value commands = actions_->COMMANDS();

    // The first failing check supplies the message. The empty folder is tested before DIREXIST
    // because withFinalSeparator would make it a root path that may well exist. A prefix or suffix
    // is demanded only by the naming rule that uses it: under AutoPrefix an empty suffix passes.
    QString problem;
    if (sources.size() == 0)
        problem = QStringLiteral("Select at least one image file");
    else if (folder.isEmpty())
        problem = QStringLiteral("Please define final images folder");
    else if (!DIREXIST(withFinalSeparator(folder)))
        problem = QStringLiteral("Output folder does not exist");
    else if (naming == NamingRule::AutoSuffix && suffix.isEmpty())
        problem = QStringLiteral("Please define default suffix");
    else if (naming == NamingRule::AutoPrefix && prefix.isEmpty())
        problem = QStringLiteral("Please define default prefix");
    if (!problem.isEmpty()) {
        INFOMESSAGE(this, problem);
        return;
    }

    // The editor stays usable after the run, with the log beside it; during the run it cannot
    // start another or close under it.
    const QList<QPushButton *> held = {control<QPushButton>(QStringLiteral("PBGO")),
                                       control<QPushButton>(QStringLiteral("PBCLOSE"))};
    for (QPushButton *b : held)
        if (b)
            b->setEnabled(false);
    // Returns before the files are done, so the buttons are enabled again by the callback and not
    // after this call. The false keeps the progress window open at the end, with its log.
    BATCHPROCESS(this, sources, format, withFinalSeparator(folder), naming, prefix, suffix, overwrite, quality,
                 progressive, commands, false, QStringLiteral("Batch Image Processing"), showThumb,
                 [held = QList<QPointer<QPushButton>>(held.begin(), held.end())](const rt::Value &) {
                     // The run does not belong to this dialog and may outlast it. Each QPointer
                     // turns null when its button is destroyed, so a late callback skips it.
                     for (const QPointer<QPushButton> &b : held)
                         if (b)
                             b->setEnabled(true);
                 });
}

void BATCHEDITWIN::PBCLOSE()
{
    closeWith(-1);
}

void BATCHEDITWIN::PBHELP()
{
    showToolHelp(QStringLiteral("Image Batch Editor"));
}

rt::Value BATCHEDITWIN::settingsValues() const
{
    // The position is the only key: 0 is the format, 7 the progressive flag and 8 the command
    // list. takeSettings reads the same places, so a value moved here would land in the wrong
    // control there.
    return rt::Value::array({final_->FORMATTYPE(), final_->FOLDER(), final_->NAMING(), final_->THEPREFIX(),
                             final_->THESUFFIX(), final_->OVERWRITE(), final_->JPGQUALITY(), final_->PROGRESSIVE(),
                             actions_->COMMANDS()});
}

void BATCHEDITWIN::takeSettings(const rt::Value &values)
{
    final_->setFORMATTYPE(values.at(0).toInt());
    final_->setFOLDER(values.at(1).toString());
    final_->setNAMING(values.at(2).toInt());
    final_->setTHEPREFIX(values.at(3).toString());
    final_->setTHESUFFIX(values.at(4).toString());
    final_->setOVERWRITE(values.at(5).toInt());
    final_->setJPGQUALITY(values.at(6).toInt());
    // Goes through logicalValue so that a record holding 1 and one holding a logical true both
    // tick the option.
    final_->setPROGRESSIVE(logicalValue(values.at(7)));
    actions_->setCOMMANDS(values.at(8));
}

void BATCHEDITWIN::PBSAVESETTINGS()
{
    // The values are collected inside the callback, so they are read from the pages when the
    // record is written.
    saveToolSettings(this, [this](LUMETRASYSSERVER &server, const QString &description) {
        return server.APPENDNEWBATCHEDIT(description, settingsValues());
    });
}

void BATCHEDITWIN::PBLOADSETTINGS()
{
    rt::Value values;
    // When nothing is loaded the pages keep their present choices.
    if (loadToolSettings(this, QStringLiteral("BE"), values))
        takeSettings(values);
}
