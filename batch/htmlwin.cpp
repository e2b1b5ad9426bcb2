/*
 * Gathers the base folder, the source files and the settings of the other tab pages into one job
 * value and hands it to GOHTML, which calls back when the job is over. PBGO goes from plain input
 * checks to the steps that work on folders and support images, and stops at the first one that
 * fails. Saving and loading use the same page getters and their matching setters. The flag
 * generating_ is raised before GOHTML and lowered in its callback; while it is up, PBGO and
 * PBCLOSE return at once.
 */
#include "batch/htmlwin.h"

#include "batch/actualimagespage.h"
#include "batch/imageruns.h"
#include "batch/navigationpage.h"
#include "batch/pagelocationpage.h"
#include "batch/pagepropertiespage.h"
#include "batch/sourceimagespages.h"
#include "batch/tablespage.h"
#include "batch/thumbnailspage.h"
#include "batch/toolwindow.h"
#include "batch/webfolders.h"
#include "foundation/files.h"
#include "foundation/folderselect.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/messages.h"
#include "foundation/resourceclasses.h"
#include "platform/gui/tabcontrol.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

HTMLWIN::HTMLWIN(QWidget *owner, const QStringList *files) : gui::Dialog(QStringLiteral("HTMLWIN"), owner)
{
    setCaption(QStringLiteral("Generate HTML pages"));
    setWindowIcon(res::HTMLICON());
    source_ = new SOURCEIMAGEWIN(this);
    thumbs_ = new THUMBSWIN(this);
    final_ = new FINALIMAGESWIN(this);
    pages_ = new HTMLPAGESWIN(this);
    properties_ = new HTMLPROPWIN(this);
    tables_ = new HTMLTABLESWIN(this);
    navigation_ = new NAVIGATIONWIN(this);
    appendToolPages(tabs(), {{source_, QStringLiteral("Source Images")},
                             {thumbs_, QStringLiteral("Thumbnails")},
                             {final_, QStringLiteral("Actual Images")},
                             {pages_, QStringLiteral("Pages Location")},
                             {properties_, QStringLiteral("Pages Properties")},
                             {tables_, QStringLiteral("Tables")},
                             {navigation_, QStringLiteral("Navigation")}});
    // Hands the start files to source_, so it has to come after the pages are created.
    POSTINIT(files);
}

void HTMLWIN::POSTINIT(const QStringList *files)
{
    if (files && !files->isEmpty())
        source_->LOADFILES(*files);
}

gui::TabControl *HTMLWIN::tabs() const
{
    return control<gui::TabControl>(QStringLiteral("TABCONTROL1"));
}

QString HTMLWIN::baseFolderText() const
{
    const auto *edit = control<QLineEdit>(QStringLiteral("BASEFOLDER"));
    return edit ? edit->text().trimmed() : QString();
}

// The order is the layout of the job. The source files take place 1, so each page's data sits one
// place later than in settingsRecord: the thumbnail data is at 2 here and at 1 there, and neither
// array can stand in for the other.
rt::Value HTMLWIN::buildJob()
{
    return rt::Value::array({baseFolderText(), source_->SELECTEDFILES(), thumbs_->THUMBNAILSDATA(),
                             final_->FINALIMAGEDATA(), pages_->HTMLPAGESDATA(), properties_->PROPERTIESDATA(),
                             tables_->TABLEDATA(), navigation_->NAVIGATIONDATA()});
}

void HTMLWIN::PBGO()
{
    if (generating_)
        return;
    auto *edit = control<QLineEdit>(QStringLiteral("BASEFOLDER"));
    if (!edit)
        return;
    const QString base = baseFolderText();
    if (base.isEmpty()) {
        ERRORMSG(this, QStringLiteral("Please define base folder"));
        return;
    }
    // The completed path goes back into the field because the folder check and buildJob read it
    // again through baseFolderText. On Windows "D:\web " becomes "D:\web\"; a path that already
    // ends in either slash is left alone.
    if (!base.endsWith(QDir::separator()) && !base.endsWith(QLatin1Char('/')))
        edit->setText(base + QDir::separator()); // trimmed: blanks typed after the name are no part of it
    if (!DIREXIST(baseFolderText())) {
        ERRORMSG(this, QStringLiteral("Base folder does not exist"));
        return;
    }
    if (source_->SELECTEDFILES().size() == 0) {
        ERRORMSG(this, QStringLiteral("Select at least one source image file"));
        return;
    }
    // The source page is not in this list; its one condition, at least one file, was tested just
    // above.
    const QList<WebSettingsPage *> pages = {thumbs_, final_, pages_, properties_, tables_, navigation_};
    for (WebSettingsPage *page : pages)
        if (!page->VALIDATE())
            return;
    const rt::Value job = buildJob();
    // The folders come first: when their check fails, the support images are not copied.
    if (!CHECKFOLDERS(job) || !COPYSUPPORTIMAGES(job))
        return;
    const auto *launch = control<QCheckBox>(QStringLiteral("LAUNCHBROWSER"));
    const auto *show = control<QCheckBox>(QStringLiteral("SHOWTHUMB"));
    // While the job runs its progress windows take the input of the whole program; Go and Close
    // stay off besides, so the window that holds the job cannot start a second one or go away.
    setGenerating(true);
    // The callback may come after the window is gone; the guarded pointer is then null and nothing
    // is touched.
    const QPointer<HTMLWIN> self(this);
    GOHTML(this, job, launch && launch->isChecked(), show && show->isChecked(), [self](bool) {
        if (self)
            self->setGenerating(false);
    });
}

// The flag is set as well as the buttons, because PBCLOSE is also reached through PBCANCEL, which
// a disabled button does not stop.
void HTMLWIN::setGenerating(bool generating)
{
    generating_ = generating;
    for (const char *name : {"PBGO", "PBCLOSE"})
        if (auto *b = control<QPushButton>(QLatin1String(name)))
            b->setEnabled(!generating);
}

bool HTMLWIN::CHECKFOLDERS(const rt::Value &job)
{
    return checkJobFolders(this, job);
}

bool HTMLWIN::COPYSUPPORTIMAGES(const rt::Value &job)
{
    return copySupportImages(this, job);
}

// The selected source files are left out, so loading a record keeps the file list in the window as
// it is.
rt::Value HTMLWIN::settingsRecord()
{
    return rt::Value::array({baseFolderText(), thumbs_->THUMBNAILSDATA(), final_->FINALIMAGEDATA(),
                             pages_->HTMLPAGESDATA(), properties_->PROPERTIESDATA(), tables_->TABLEDATA(),
                             navigation_->NAVIGATIONDATA()});
}

// The indexes must follow the order in settingsRecord; a new entry there needs its counterpart
// here.
void HTMLWIN::takeSettings(const rt::Value &record)
{
    if (auto *edit = control<QLineEdit>(QStringLiteral("BASEFOLDER")))
        edit->setText(record.at(0).toString());
    thumbs_->setTHUMBNAILSDATA(record.at(1));
    final_->setFINALIMAGEDATA(record.at(2));
    pages_->setHTMLPAGESDATA(record.at(3));
    properties_->setPROPERTIESDATA(record.at(4));
    tables_->setTABLEDATA(record.at(5));
    navigation_->setNAVIGATIONDATA(record.at(6));
}

void HTMLWIN::PBSAVE()
{
    // The controls are read when saveToolSettings calls this function, not when the button is
    // pressed.
    saveToolSettings(this, [this](LUMETRASYSSERVER &server, const QString &description) {
        return server.APPENDNEWHTML(description, settingsRecord());
    });
}

void HTMLWIN::PBLOAD()
{
    rt::Value record;
    if (loadToolSettings(this, QStringLiteral("HTML"), record))
        takeSettings(record);
}

void HTMLWIN::PBBASEFOLDERBROWSE()
{
    QString folder;
    if (SELECTFOLDER(this, QStringLiteral("Select folder to be used as base folder"), folder))
        if (auto *edit = control<QLineEdit>(QStringLiteral("BASEFOLDER")))
            edit->setText(folder);
}

void HTMLWIN::PBHELP()
{
    showToolHelp(QStringLiteral("HTML Pages Generator"));
}

void HTMLWIN::PBCLOSE()
{
    if (generating_)
        return;
    closeWith(-1);
}
