/*
 * Drives a dialog for choosing image files: the folder tree sets the current folder, the available
 * list shows its images, and the buttons carry paths into the choice or out of it. The path label
 * itself stores the current folder. Additions pass through addOne, which drops duplicates and
 * gathers refused paths for one warning at the end. A walk through a folder first collects its
 * finds in choice_ and then puts them into the visible list in one merge, reporting progress as it
 * goes.
 */
#include "foundation/imagefilepicker.h"

#include "foundation/dirtv.h"
#include "foundation/messages.h"
#include "foundation/resourceclasses.h"
#include "platform/gui/listbox.h"
#include "platform/system/filenames.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

gui::ControlFactories pickerControls()
{
    return {{QStringLiteral("DIRTV"), [](QWidget *parent) { return new DIRTV(parent); }}};
}

// Does nothing when the dialog's template lacks the button.
void setArrow(QPushButton *button, const QPixmap &picture)
{
    if (!button)
        return;
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
}

// How often a scan lets the window show where it is: often enough to look alive, seldom enough
// that painting costs nothing next to the scan.
constexpr qint64 progressEveryMs = 100;

} // namespace

ImageFilePicker::ImageFilePicker(const QString &className, QWidget *owner, gui::DialogStyle style)
    : gui::Dialog(className, owner, style, pickerControls())
{
    setArrow(control<QPushButton>(QStringLiteral("PBSELECTSOME")), res::RIGHTSARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBSELECTALL")), res::RIGHTDARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBDESELECTSOME")), res::LEFTSARROW());
    setArrow(control<QPushButton>(QStringLiteral("PBDESELECTALL")), res::LEFTDARROW());
    gui::whitePane(currentPathLabel());
}

DIRTV *ImageFilePicker::folderTree() const
{
    return control<DIRTV>(QStringLiteral("FOLDERSTV"));
}

gui::ListBox *ImageFilePicker::availableList() const
{
    return control<gui::ListBox>(QStringLiteral("AVAILABLELB"));
}

gui::ListBox *ImageFilePicker::selectedList() const
{
    return control<gui::ListBox>(QStringLiteral("SELECTEDLB"));
}

QLabel *ImageFilePicker::currentPathLabel() const
{
    return control<QLabel>(QStringLiteral("CURPATHFT"));
}

QString ImageFilePicker::currentFolder() const
{
    return currentPathLabel() ? currentPathLabel()->text() : QString();
}

void ImageFilePicker::setCurrentFolder(const QString &folder)
{
    if (QLabel *path = currentPathLabel())
        path->setText(folder);
}

void ImageFilePicker::POSTINIT()
{
    if (DIRTV *tree = folderTree())
        tree->INITTREE();
    choice_.clear(selectedList());
}

// The test is asked about each path not yet chosen, and the text heads the warning listing those
// it turned down. An empty function refuses nothing.
void ImageFilePicker::setRefusal(std::function<bool(const QString &)> refuses, const QString &why)
{
    refuses_ = std::move(refuses);
    refusalText_ = why;
}

void ImageFilePicker::TREEVIEWSELECTIONCHANGED(const gui::ControlEvent &event)
{
    if (!event.item)
        return;
    // The label must be set first, because NEWPATHSELECTED reads the folder back from it.
    setCurrentFolder(DIRTV::itemPath(event.item));
    NEWPATHSELECTED();
}

void ImageFilePicker::TREEVIEWMOUSEBUTTONDOUBLECLICK(const gui::ControlEvent &event)
{
    if (DIRTV *tree = folderTree())
        tree->MOUSEDCLICK(event.item);
}

void ImageFilePicker::NEWPATHSELECTED()
{
    listImageFiles(availableList(), currentFolder());
}

// With unlisted given, the path enters choice_ without a row in the list and is appended to
// unlisted; the caller must then pass those paths to listAll, or list and choice differ.
void ImageFilePicker::addOne(const QString &path, QStringList *unlisted)
{
    // Tested before the refusal, so a path already chosen is never reported as refused.
    if (choice_.contains(path))
        return;
    if (refuses_ && refuses_(path)) {
        refused_.append(path);
        return;
    }
    choice_.add(path, unlisted ? nullptr : selectedList());
    if (unlisted)
        unlisted->append(path);
}

void ImageFilePicker::listAll(const QStringList &paths)
{
    gui::ListBox *list = selectedList();
    if (!list || paths.isEmpty())
        return;
    // One sorted merge instead of a search and an insertion per path; as with single additions a
    // new entry goes after the entries of an equal text, and highlighted entries stay so.
    struct Entry {
        QString text;
        QVariant value;
        bool highlighted;
    };
    // Texts, values and highlights are copied out because clearEntries below removes the rows they
    // come from.
    std::vector<Entry> kept, added;
    kept.reserve(size_t(list->count()));
    for (int row = 0; row < list->count(); ++row)
        kept.push_back({list->item(row)->text(), list->value(row), list->item(row)->isSelected()});
    added.reserve(size_t(paths.size()));
    for (const QString &path : paths)
        added.push_back({path, path, false});
    const auto less = [](const Entry &a, const Entry &b) { return gui::listBoxLess(a.text, b.text); };
    std::vector<Entry> merged;
    if (list->sorted()) {
        // std::merge needs both ranges in order. On equal texts it takes from the first range, so
        // kept rows stay ahead of new ones: kept "b", "d" and added "d", "a" give "a", "b", the
        // old "d", the new "d".
        std::stable_sort(added.begin(), added.end(), less);
        merged.reserve(kept.size() + added.size());
        std::merge(std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()),
                   std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
                   std::back_inserter(merged), less);
    } else {
        merged = std::move(kept);
        std::move(added.begin(), added.end(), std::back_inserter(merged));
    }
    const bool sorted = list->sorted();
    // Holds back painting until the list is filled again.
    list->setUpdatesEnabled(false);
    list->clearEntries();
    list->setSorted(false); // the entries come in order: each goes at the end
    for (const Entry &entry : merged) {
        const int row = list->addEntry(entry.text, entry.value);
        if (entry.highlighted)
            list->item(row)->setSelected(true);
    }
    // Restores the list's own mode, so later single additions find their sorted place again.
    list->setSorted(sorted);
    list->setUpdatesEnabled(true);
}

void ImageFilePicker::tellRefused()
{
    if (refused_.isEmpty())
        return;
    // A refused path never enters choice_, so the duplicate test in addOne does not stop it from
    // being recorded twice.
    refused_.removeDuplicates();
    // A box must stay on the screen: the first names, then how many more.
    constexpr qsizetype shownAtMost = 20;
    QStringList names;
    for (qsizetype i = 0; i < refused_.size() && i < shownAtMost; ++i)
        names << sys::displayFileName(refused_.at(i));
    // With 23 refused files the box shows 20 names and "... and 3 more".
    if (refused_.size() > shownAtMost)
        names << QStringLiteral("... and %1 more").arg(refused_.size() - shownAtMost);
    // Emptied before the box opens, so the next batch starts with no old names.
    refused_.clear();
    WARNINGMSG(this, refusalText_ + QLatin1Char('\n') + names.join(QLatin1Char('\n')));
}

void ImageFilePicker::addPaths(const QStringList &paths)
{
    for (const QString &path : paths)
        if (!path.isEmpty())
            addOne(path);
    // Raised once for the whole batch, after the last path is in.
    selectionChanged();
    tellRefused();
}

void ImageFilePicker::PBSELECTSOME()
{
    QStringList paths;
    if (availablePaths(this, currentFolder(), availableList(), true, &paths))
        addPaths(paths);
}

void ImageFilePicker::PBSELECTALL()
{
    QStringList paths;
    if (availablePaths(this, currentFolder(), availableList(), false, &paths))
        addPaths(paths);
}

void ImageFilePicker::PBDESELECTSOME()
{
    if (choice_.removeHighlighted(this, selectedList()))
        selectionChanged();
}

void ImageFilePicker::PBDESELECTALL()
{
    choice_.clear(selectedList());
    selectionChanged();
}

void ImageFilePicker::PBSELECTPATH()
{
    // The walk overwrites the label with the folders it enters, so the starting folder is kept
    // here and put back afterwards.
    const QString start = currentFolder();
    if (!start.isEmpty())
        ACTUALFIND(start);
    setCurrentFolder(start);
}

void ImageFilePicker::showProgress(bool now)
{
    // Updates less than 100 ms after the last one are skipped: calls at 40 and 90 ms return here,
    // one at 100 ms goes through. The closing call passes now and is never skipped.
    if (!now && sinceShown_.isValid() && sinceShown_.elapsed() < progressEveryMs)
        return;
    setCurrentFolder(scanning_);
    selectionChanged();
    if (!now) {
        // Lets the window paint what it shows (user input waits until the scan is over).
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Restarted after the painting, so time spent on it does not count towards the next interval.
    sinceShown_.start();
}

void ImageFilePicker::ACTUALFIND(const QString &folder)
{
    // The folder asked for is shown even when the walk cannot enter it.
    scanning_ = folder;
    setCurrentFolder(folder);
    sinceShown_.start();
    QStringList found;
    walkImageFiles(
        folder,
        [this](const QString &entered) {
            // Noted even when showProgress skips the update, so the next one shown names the
            // latest folder.
            scanning_ = entered;
            showProgress(false);
        },
        [this, &found](const QString &path) {
            addOne(path, &found);
            showProgress(false);
        });
    // Comes before the final showProgress, whose selectionChanged call then finds the list
    // complete.
    listAll(found);
    showProgress(true);
    tellRefused();
}
