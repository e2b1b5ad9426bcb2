/*
 * Runs the dialog that puts a list of files in order. files_ holds the list as assigned or last
 * sorted, while single moves change only the rows of the list view until OK reads them back.
 * Selecting a row leads through LISTVIEWSELECTIONCHANGED to PREVIEWFILE, which lends the preview
 * control a pointer to previewImage_. DEFINESEQUENCE wraps the whole exchange: fill, show modally,
 * return the order.
 */
#include "explorer/defineorderwin.h"

#include "engine/imagefiles.h"
#include "engine/previewft.h"
#include "platform/gui/listview.h"
#include "platform/imaging/ops/decimate.h"

#include <QCloseEvent>
#include <QHeaderView>

#include <algorithm>

namespace {

gui::ControlFactories previewFactory()
{
    return {{QStringLiteral("PREVIEWFT"), [](QWidget *parent) { return new PREVIEWFT(parent); }}};
}

} // namespace

DEFINEORDERWIN::DEFINEORDERWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("DEFINEORDERWIN"), owner, gui::DialogStyle{}, previewFactory())
{
    setCaption(QStringLiteral("Define images sequence ..."));
    if (gui::ListView *lv = list()) {
        lv->setSelectionMode(QAbstractItemView::SingleSelection);
        lv->setHeaderHidden(true);
        lv->setRootIsDecorated(false);
        // The row order is the user's answer, and a sorting view would rearrange rows as they are
        // inserted.
        lv->setSortingEnabled(false);
        // A click makes the entry current before it selects it, so the change of the current
        // entry alone finds nothing selected: the change of the selection previews as well.
        connect(lv, &QTreeWidget::itemSelectionChanged, this, [this, lv] {
            gui::ControlEvent e{lv, lv->objectName()};
            e.item = lv->currentItem();
            e.index = e.item ? lv->indexOfTopLevelItem(e.item) : -1;
            LISTVIEWSELECTIONCHANGED(e);
        });
    }
    POSTINIT();
}

gui::ListView *DEFINEORDERWIN::list() const
{
    return control<gui::ListView>(QStringLiteral("FILESLV"));
}

PREVIEWFT *DEFINEORDERWIN::preview() const
{
    return control<PREVIEWFT>(QStringLiteral("PREVIEW"));
}

void DEFINEORDERWIN::setFILENAMES(const QStringList &files)
{
    files_ = files;
    BUILDLV();
    UPDATELV();
}

void DEFINEORDERWIN::BUILDLV()
{
    gui::ListView *lv = list();
    // The column is set up once, though setFILENAMES may refill the rows again.
    if (!lv || built_)
        return;
    built_ = true;
    // Forty characters of the dialog's font.
    lv->setColumns({QStringLiteral("FILE")}, {40 * fontMetrics().averageCharWidth()});
}

void DEFINEORDERWIN::UPDATELV()
{
    gui::ListView *lv = list();
    if (!lv)
        return;
    // Clearing the view would otherwise announce selection changes while the rows are being
    // replaced.
    const QSignalBlocker quiet(lv);
    lv->clear();
    for (int i = 0; i < files_.size(); ++i)
        lv->addRow({files_[i]}, i + 1);
    lv->setCurrentItem(nullptr);
}

QStringList DEFINEORDERWIN::shownOrder() const
{
    QStringList order;
    if (gui::ListView *lv = list())
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            order << lv->topLevelItem(i)->text(0);
    return order;
}

QTreeWidgetItem *DEFINEORDERWIN::focusedSelected() const
{
    gui::ListView *lv = list();
    QTreeWidgetItem *item = lv ? lv->currentItem() : nullptr;
    // The current row can be unselected, so both states are required before a row is moved or
    // previewed.
    return item && item->isSelected() ? item : nullptr;
}

void DEFINEORDERWIN::moveSelected(int step)
{
    gui::ListView *lv = list();
    QTreeWidgetItem *item = focusedSelected();
    if (!lv || !item)
        return;
    const int from = lv->indexOfTopLevelItem(item);
    const int to = from + step;
    // The first entry cannot go up (0 - 1 = -1), nor the last down: of three rows, 2 + 1 = 3 is
    // refused.
    if (to < 0 || to >= lv->topLevelItemCount())
        return;
    // The entry keeps its state; the preview shows the same file, so no change is announced.
    const QSignalBlocker quiet(lv);
    // Taking the row out passes its ownership here until the insert gives it back. The target
    // index still fits after the removal: moving B down in A B C leaves A C, and inserting at 2
    // gives A C B.
    lv->takeTopLevelItem(from);
    lv->insertTopLevelItem(to, item);
    lv->setCurrentItem(item);
    item->setSelected(true);
    lv->scrollToItem(item);
}

void DEFINEORDERWIN::PBMOVEUP()
{
    moveSelected(-1);
}

void DEFINEORDERWIN::PBMOVEDOWN()
{
    moveSelected(1);
}

void DEFINEORDERWIN::PBNAMEASCENDING()
{
    // Sorts files_ and not the rows shown, so moves made by hand since the last fill are dropped.
    std::stable_sort(files_.begin(), files_.end(),
                     [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
    UPDATELV();
}

void DEFINEORDERWIN::PBNAMEDESCENDING()
{
    // Reversing the ascending order also reverses entries that compare equal. The second UPDATELV
    // is needed because the first showed the ascending list.
    PBNAMEASCENDING();
    std::reverse(files_.begin(), files_.end());
    UPDATELV();
}

void DEFINEORDERWIN::PBOK()
{
    files_ = shownOrder();
    closeWith(1);
}

void DEFINEORDERWIN::PBCANCEL()
{
    closeWith(-1);
}

void DEFINEORDERWIN::LISTVIEWSELECTIONCHANGED(const gui::ControlEvent &)
{
    if (QTreeWidgetItem *item = focusedSelected())
        PREVIEWFILE(item->text(0));
}

void DEFINEORDERWIN::clearPreview()
{
    // The control was given a pointer to previewImage_, so it gets nullptr before the picture is
    // emptied.
    if (PREVIEWFT *p = preview())
        p->UPDATE(nullptr, 0, 0, QString());
    previewImage_ = img::RgbImage();
}

void DEFINEORDERWIN::PREVIEWFILE(const QString &path)
{
    img::RgbImage next = fittedPreviewImage(path, PreviewBox, PreviewBox);
    if (next.isNull()) {
        clearPreview();
        return;
    }
    // The control is told of the new picture before anything else can paint.
    previewImage_ = std::move(next);
    if (PREVIEWFT *p = preview())
        p->UPDATE(&previewImage_, previewImage_.width(), previewImage_.height(), path);
}

void DEFINEORDERWIN::closeEvent(QCloseEvent *event)
{
    // previewImage_ is destroyed before the base class deletes its child controls, so the preview
    // must give up its pointer earlier.
    clearPreview();
    gui::Dialog::closeEvent(event);
}

QStringList DEFINESEQUENCE(QWidget *owner, const QStringList &files, const QString &caption)
{
    DEFINEORDERWIN dialog(owner);
    dialog.setCaption(caption);
    dialog.setFILENAMES(files);
    if (dialog.showModal() != 1)
        return {};
    return dialog.FILENAMES();
}
