#include "batch/htmlwin.h"

#include "batch/actualimagespage.h"
#include "batch/imageruns.h"
#include "batch/navigationpage.h"
#include "batch/pagelocationpage.h"
#include "batch/pagepropertiespage.h"
#include "batch/sourceimagespages.h"
#include "batch/tablespage.h"
#include "batch/thumbnailspage.h"
#include "batch/webfolders.h"
#include "foundation/files.h"
#include "foundation/folderselect.h"
#include "foundation/lumetrasysserver.h"
#include "foundation/messages.h"
#include "foundation/nameentry.h"
#include "foundation/resourceclasses.h"
#include "foundation/savedsettings.h"
#include "foundation/shellservices.h"
#include "platform/gui/tabcontrol.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>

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
    if (gui::TabControl *tab = tabs()) {
        tab->appendPage(source_, QStringLiteral("Source Images"));
        tab->appendPage(thumbs_, QStringLiteral("Thumbnails"));
        tab->appendPage(final_, QStringLiteral("Actual Images"));
        tab->appendPage(pages_, QStringLiteral("Pages Location"));
        tab->appendPage(properties_, QStringLiteral("Pages Properties"));
        tab->appendPage(tables_, QStringLiteral("Tables"));
        tab->appendPage(navigation_, QStringLiteral("Navigation"));
        tab->setCurrentIndex(0);
        // appendPage shows each page it adds; only the current one belongs on screen.
        for (int i = 1; i < tab->count(); ++i)
            tab->widget(i)->hide();
    }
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

rt::Value HTMLWIN::buildJob()
{
    return rt::Value::array({baseFolderText(), source_->SELECTEDFILES(), thumbs_->THUMBNAILSDATA(),
                             final_->FINALIMAGEDATA(), pages_->HTMLPAGESDATA(), properties_->PROPERTIESDATA(),
                             tables_->TABLEDATA(), navigation_->NAVIGATIONDATA()});
}

void HTMLWIN::PBGO()
{
    auto *edit = control<QLineEdit>(QStringLiteral("BASEFOLDER"));
    if (!edit)
        return;
    const QString base = baseFolderText();
    if (base.isEmpty()) {
        ERRORMSG(this, QStringLiteral("Please define base folder"));
        return;
    }
    if (!base.endsWith(QDir::separator()) && !base.endsWith(QLatin1Char('/')))
        edit->setText(edit->text() + QDir::separator());
    if (!DIREXIST(baseFolderText())) {
        ERRORMSG(this, QStringLiteral("Base folder does not exist"));
        return;
    }
    if (source_->SELECTEDFILES().size() == 0) {
        ERRORMSG(this, QStringLiteral("Select at least one source image file"));
        return;
    }
    const QList<WebSettingsPage *> pages = {thumbs_, final_, pages_, properties_, tables_, navigation_};
    for (WebSettingsPage *page : pages)
        if (!page->VALIDATE())
            return;
    const rt::Value job = buildJob();
    if (!CHECKFOLDERS(job) || !COPYSUPPORTIMAGES(job))
        return;
    const auto *launch = control<QCheckBox>(QStringLiteral("LAUNCHBROWSER"));
    const auto *show = control<QCheckBox>(QStringLiteral("SHOWTHUMB"));
    GOHTML(this, job, launch && launch->isChecked(), show && show->isChecked());
}

bool HTMLWIN::CHECKFOLDERS(const rt::Value &job)
{
    return checkJobFolders(this, job);
}

bool HTMLWIN::COPYSUPPORTIMAGES(const rt::Value &job)
{
    return copySupportImages(this, job);
}

rt::Value HTMLWIN::settingsRecord()
{
    return rt::Value::array({baseFolderText(), thumbs_->THUMBNAILSDATA(), final_->FINALIMAGEDATA(),
                             pages_->HTMLPAGESDATA(), properties_->PROPERTIESDATA(), tables_->TABLEDATA(),
                             navigation_->NAVIGATIONDATA()});
}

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
    GETNAMEWIN prompt(this);
    prompt.setCaption(QStringLiteral("Settings Description ..."));
    if (prompt.showModal() != 1)
        return;
    QString description = prompt.THENAME();
    if (description.isEmpty())
        description = QStringLiteral("No description entered");
    if (LUMETRASYSSERVER *server = systemDatabase())
        server->APPENDNEWHTML(description, settingsRecord());
}

void HTMLWIN::PBLOAD()
{
    LUMETRASYSSERVER *server = systemDatabase();
    if (!server)
        return;
    const rt::Value record = LOADSETTINGS(this, QStringLiteral("HTML"), *server);
    if (record.isArray() && record.size() > 0)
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
    if (ShellServices *shell = shellServices())
        shell->SHOWHELPTOPIC(QStringLiteral("HTML Pages Generator"));
}

void HTMLWIN::PBCLOSE()
{
    closeWith(-1);
}
