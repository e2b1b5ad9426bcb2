// The web-page generator: seven pages on a tab control, the base folder, and "Go!", which checks
// the setup, prepares the folders and support images and writes the pages. The whole setup is
// saved as, and loaded from, a web-page settings record.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

#include <QStringList>

class SOURCEIMAGEWIN;
class THUMBSWIN;
class FINALIMAGESWIN;
class HTMLPAGESWIN;
class HTMLPROPWIN;
class HTMLTABLESWIN;
class NAVIGATIONWIN;
namespace gui { class TabControl; }

class HTMLWIN : public gui::Dialog {
    Q_OBJECT
public:
    // files: the file list to start from, or nullptr.
    HTMLWIN(QWidget *owner, const QStringList *files);

    bool CHECKFOLDERS(const rt::Value &job);
    bool COPYSUPPORTIMAGES(const rt::Value &job);
    // The job as "Go!" builds it from the window (after the base folder is completed).
    rt::Value buildJob();
    // The INFO array of a web-page settings record.
    rt::Value settingsRecord();
    void takeSettings(const rt::Value &record);

    gui::TabControl *tabs() const;
    SOURCEIMAGEWIN *sourcePage() const { return source_; }
    THUMBSWIN *thumbsPage() const { return thumbs_; }
    FINALIMAGESWIN *finalPage() const { return final_; }
    HTMLPAGESWIN *pagesPage() const { return pages_; }
    HTMLPROPWIN *propertiesPage() const { return properties_; }
    HTMLTABLESWIN *tablesPage() const { return tables_; }
    NAVIGATIONWIN *navigationPage() const { return navigation_; }
    // Whether a job started by "Go!" is still running.
    bool isGenerating() const { return generating_; }

public slots:
    void PBGO();
    void PBSAVE();
    void PBLOAD();
    void PBBASEFOLDERBROWSE();
    void PBHELP();
    void PBCLOSE();
    void PBCANCEL() { PBCLOSE(); }

private:
    void POSTINIT(const QStringList *files);
    QString baseFolderText() const;
    void setGenerating(bool generating);

    SOURCEIMAGEWIN *source_ = nullptr;
    THUMBSWIN *thumbs_ = nullptr;
    FINALIMAGESWIN *final_ = nullptr;
    HTMLPAGESWIN *pages_ = nullptr;
    HTMLPROPWIN *properties_ = nullptr;
    HTMLTABLESWIN *tables_ = nullptr;
    NAVIGATIONWIN *navigation_ = nullptr;
    bool generating_ = false;
};
