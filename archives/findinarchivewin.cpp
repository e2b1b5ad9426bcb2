/*
 * Runs the archive search dialog, from its criteria pages to its result list and preview. PBFIND
 * gathers the pages into one criteria value, has it checked, then hands it with callbacks to the
 * search, which fills the list and the progress texts as it goes. Each result row carries the
 * parts that identify its record, and selecting the row passes them to UPDATEPREVIEW, which moves
 * the server to that record and shows its stored picture. The dialog owns that picture and the
 * preview control is given its address, so the control must let go of it before it is destroyed.
 */
#include "archives/findinarchivewin.h"

#include "archives/archivedb.h"
#include "archives/searchpages.h"
#include "archives/thumbpreview.h"
#include "engine/previewft.h"
#include "explorer/findwinlook.h"
#include "foundation/messages.h"
#include "platform/gui/listview.h"
#include "platform/gui/tabcontrol.h"

#include <QLabel>

namespace {

// repaint() paints at once instead of queueing a paint event, so progress is visible while PBFIND
// is still busy. A null widget is ignored.
void repaintNow(QWidget *w)
{
    if (w)
        w->repaint();
}

// A result row keeps the record's media code, label, folder and full path.
enum RowPart { RowMedia, RowLabel, RowFolder, RowFullPath };

} // namespace

FINDINARCHIVEWIN::FINDINARCHIVEWIN(QWidget *owner, ARCHSERVER *server)
    : gui::Dialog(QStringLiteral("FINDINARCHIVEWIN"), owner, gui::DialogStyle{}, findwin::previewFactory()),
      server_(server)
{
    setCaption(QStringLiteral("Search the archive ..."));
    findwin::whitenPanes(preview(), text("SEARCHED"), text("FOUND"));
    // The pages exist only if the tab control does. Otherwise their pointers stay null, and
    // criteria() leaves the matching fields at their defaults.
    if (gui::TabControl *tab = tabs()) {
        general_ = new GENERALFINDWIN(this);
        formats_ = new FINDIMAGEFORMATWIN(this);
        keywords_ = new FINDKEYWORDSWIN(this);
        comments_ = new FINDCOMMENTSWIN(this);
        tab->appendPage(general_, QStringLiteral("General"));
        tab->appendPage(formats_, QStringLiteral("Image Format"));
        tab->appendPage(keywords_, QStringLiteral("Keywords"));
        tab->appendPage(comments_, QStringLiteral("Comments"));
        tab->setCurrentIndex(0);
    }
    if (gui::ListView *list = results()) {
        list->SELECTFULLROW();
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setRootIsDecorated(false);
        // Column widths scale with the font: at an average character width of 7 pixels, Media gets
        // 49 and Folder 105.
        const int ch = list->fontMetrics().averageCharWidth();
        list->setColumns({QStringLiteral("Media"), QStringLiteral("Volume"), QStringLiteral("Folder"),
                          QStringLiteral("File")},
                         {7 * ch, 7 * ch, 15 * ch, 16 * ch});
    }
    POSTINIT();
}

FINDINARCHIVEWIN::~FINDINARCHIVEWIN()
{
    // This body runs before the members are destroyed, so the control drops its pointer while
    // previewImage_ still exists.
    if (PREVIEWFT *p = preview())
        p->UPDATE(nullptr, 0, 0, QString());
}

gui::TabControl *FINDINARCHIVEWIN::tabs() const
{
    return control<gui::TabControl>(QStringLiteral("FINDTAB"));
}

gui::ListView *FINDINARCHIVEWIN::results() const
{
    return control<gui::ListView>(QStringLiteral("PREVIEWLV"));
}

PREVIEWFT *FINDINARCHIVEWIN::preview() const
{
    return control<PREVIEWFT>(QStringLiteral("PREVIEW"));
}

QLabel *FINDINARCHIVEWIN::text(const char *name) const
{
    return control<QLabel>(QString::fromLatin1(name));
}

void FINDINARCHIVEWIN::show(const char *name, const QString &value)
{
    if (QLabel *label = text(name)) {
        label->setText(value);
        repaintNow(label);
    }
}

archives::SearchCriteria FINDINARCHIVEWIN::criteria() const
{
    archives::SearchCriteria c;
    if (general_) {
        c.mediaTypes = general_->AMEDIATYPES();
        // File name texts are always put in upper case, while the comment texts below pass as
        // typed, along with their case flag.
        c.includeInFile = general_->INCLUDEINFILE().toUpper();
        c.excludeFromFile = general_->EXCLUDEFROMFILE().toUpper();
        c.sizeGreater = general_->SIZEGREATER();
        c.sizeLess = general_->SIZELESS();
        c.modifiedBefore = general_->MODIFIEDBEFORE();
        c.modifiedAfter = general_->MODIFIEDAFTER();
    }
    if (formats_)
        c.imageTypes = formats_->IMAGETYPES();
    if (keywords_) {
        c.keywords = keywords_->KEYWORDS();
        c.allKeywords = keywords_->ALL();
        c.exactKeywords = keywords_->EXACTMATCH();
        c.keywordCase = keywords_->CASESENSITIVE();
        // Without case matching "cat" is searched as "CAT"; with it, the words stay as typed.
        if (!c.keywordCase)
            for (QString &word : c.keywords)
                word = word.toUpper();
    }
    if (comments_) {
        c.includeInComments = comments_->INCLUDEINCOMMENTS();
        c.excludeFromComments = comments_->EXCLUDEFROMCOMMENTS();
        c.commentCase = comments_->CASESENSITIVE();
    }
    return c;
}

void FINDINARCHIVEWIN::PBFIND()
{
    const archives::SearchCriteria c = criteria();
    // Checked before the list is cleared, so a refused search leaves the earlier results on
    // display.
    const QString refused = archives::criteriaError(c);
    if (!refused.isEmpty()) {
        ERRORMSG(this, refused);
        return;
    }
    gui::ListView *list = results();
    if (list)
        list->clear();
    show("FOUND", QString());
    if (!server_)
        return;

    // The callbacks hold this and list as plain pointers, so they must not be called once the
    // dialog is gone.
    archives::SearchCallbacks callbacks;
    callbacks.examining = [this](const archives::SearchRecord &r, int searched) {
        show("SEARCHIN", archives::GETMEDIADESC(r.media) + QStringLiteral(" [") + r.label + QStringLiteral("] ")
                             + r.fullPath);
        show("SEARCHED", QString::number(searched));
    };
    callbacks.found = [this, list](const archives::SearchRecord &r, int found) {
        if (list) {
            // The last column shows the bare file name, but the row's value keeps the full path
            // that LOCATEREC needs. The value's order must match RowPart.
            list->addRow({archives::GETMEDIADESC(r.media), r.label, r.folder, r.fileName},
                         QStringList{r.media, r.label, r.folder, r.fullPath});
            repaintNow(list->viewport());
        }
        show("FOUND", QString::number(found));
    };
    callbacks.failed = [this](const QString &reason) { ERRORMSG(this, reason); };
    archives::runArchiveSearch(*server_, c, callbacks);
    // The progress texts are emptied, but FOUND keeps its last count; it stays blank if no match
    // was reported.
    show("SEARCHIN", QString());
    show("SEARCHED", QString());
}

void FINDINARCHIVEWIN::PBCANCEL()
{
    closeWith(-1);
}

void FINDINARCHIVEWIN::LISTVIEWSELECTIONCHANGED(const gui::ControlEvent &)
{
    gui::ListView *list = results();
    if (!list)
        return;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // Falls back to the current item when nothing is selected; with neither, as in an empty list,
    // the preview is left alone.
    QTreeWidgetItem *row = !selected.isEmpty() ? selected.first() : list->currentItem();
    if (!row)
        return;
    const QStringList parts = list->rowValue(row).toStringList();
    // A row without a complete value is skipped, which also keeps the RowPart indexes in range.
    if (parts.size() == 4)
        UPDATEPREVIEW(parts[RowMedia], parts[RowLabel], parts[RowFullPath]);
}

void FINDINARCHIVEWIN::UPDATEPREVIEW(const QString &media, const QString &label, const QString &fullPath)
{
    PREVIEWFT *p = preview();
    // LOCATEREC must succeed first, because the field read below comes from the record it moves
    // the server to. On failure the earlier picture stays.
    if (!p || !server_ || !server_->LOCATEREC(media, label, fullPath))
        return;
    img::RgbImage fitted = archives::fittedThumbnail(server_->fieldGetBytes(QStringLiteral("RGB")), p->size());
    if (fitted.isNull())
        return;
    // The control shows the new picture before the old one is let go.
    img::RgbImage previous = std::move(previewImage_);
    previewImage_ = std::move(fitted);
    p->UPDATE(&previewImage_, previewImage_.width(), previewImage_.height(), QString());
}
