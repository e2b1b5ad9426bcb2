// FINDINARCHIVEWIN, "Search the archive ...": the criteria on four pages, "Find" walks the
// archive and lists the matching records; the selected result shows its stored thumbnail.
// The search changes nothing in the archive.
#pragma once

#include "archives/archivesearch.h"
#include "platform/gui/dialog.h"
#include "platform/imaging/rgbimage.h"

class ARCHSERVER;
class FINDCOMMENTSWIN;
class FINDIMAGEFORMATWIN;
class FINDKEYWORDSWIN;
class GENERALFINDWIN;
class PREVIEWFT;
class QLabel;
namespace gui {
class ListView;
class TabControl;
}

class FINDINARCHIVEWIN : public gui::Dialog {
    Q_OBJECT
public:
    FINDINARCHIVEWIN(QWidget *owner, ARCHSERVER *server);
    ~FINDINARCHIVEWIN() override;

    // The criteria as the pages hold them now, search keywords in upper case unless their
    // matching is case-sensitive.
    archives::SearchCriteria criteria() const;

    static bool CHECKKEYWORDS(const QStringList &search, const rt::Value &recordKeys, bool all, bool exact,
                              bool caseSensitive)
    {
        return archives::CHECKKEYWORDS(search, recordKeys, all, exact, caseSensitive);
    }
    static QString GETMEDIADESC(const QString &code) { return archives::GETMEDIADESC(code); }

    void UPDATEPREVIEW(const QString &media, const QString &label, const QString &fullPath);

    GENERALFINDWIN *generalPage() const { return general_; }
    FINDIMAGEFORMATWIN *formatPage() const { return formats_; }
    FINDKEYWORDSWIN *keywordsPage() const { return keywords_; }
    FINDCOMMENTSWIN *commentsPage() const { return comments_; }
    gui::TabControl *tabs() const;
    gui::ListView *results() const;
    PREVIEWFT *preview() const;
    QLabel *text(const char *name) const;

public slots:
    void PBFIND();
    void PBCANCEL();

protected:
    void LISTVIEWSELECTIONCHANGED(const gui::ControlEvent &event) override;

private:
    void show(const char *name, const QString &text);

    ARCHSERVER *server_;
    GENERALFINDWIN *general_ = nullptr;
    FINDIMAGEFORMATWIN *formats_ = nullptr;
    FINDKEYWORDSWIN *keywords_ = nullptr;
    FINDCOMMENTSWIN *comments_ = nullptr;
    img::RgbImage previewImage_;
};
