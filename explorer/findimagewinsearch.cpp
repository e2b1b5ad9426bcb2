// The Find button of FINDIMAGEWIN: the checks of the criteria and the search itself.
#include "explorer/findimagewin.h"

#include "explorer/datefield.h"
#include "foundation/directory.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "platform/gui/edits.h"
#include "platform/gui/listbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// How long a search may hold the window before it lets it repaint and answer.
constexpr int responsiveMs = 50;

// Accepts both kinds of slash, so a typed "C:/Pics/" does not get a second separator.
bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

} // namespace

// Reads the controls into the members that searchFolder and matches use. The first failed check
// shows its message and returns false, which keeps PBFIND from starting.
bool FINDIMAGEWIN::takeCriteria()
{
    const QLineEdit *lookIn = edit(QStringLiteral("LOOKIN"));
    QString folder = lookIn ? lookIn->text().trimmed() : QString();
    if (folder.isEmpty()) {
        ERRORMSG(this, QStringLiteral("Please define search starting folder"));
        return false;
    }
    // From here on, folder paths end with a separator; searchFolder joins patterns and names to
    // them directly.
    if (!endsWithSeparator(folder))
        folder += QDir::separator();
    folder_ = folder;
    if (!DIREXIST(folder_)) {
        ERRORMSG(this, QStringLiteral("Search starting folder does not exist"));
        return false;
    }
    const QCheckBox *sub = box(QStringLiteral("SEARCHSUBFOLDERS"));
    subfolders_ = sub && sub->isChecked();
    types_.clear();
    for (const QString &name : typeNames())
        if (const QCheckBox *b = box(name); b && b->isChecked())
            types_ << name;
    if (types_.isEmpty()) {
        ERRORMSG(this, QStringLiteral("Please define at least one image type"));
        return false;
    }
    const QLineEdit *inc = edit(QStringLiteral("INCINFILE"));
    const QLineEdit *exc = edit(QStringLiteral("EXCFROMFILE"));
    include_ = inc ? inc->text().trimmed() : QString();
    exclude_ = exc ? exc->text().trimmed() : QString();
    minSize_ = gui::intIn(edit(QStringLiteral("SIZEGR")));
    maxSize_ = gui::intIn(edit(QStringLiteral("SIZELESS")));
    if (minSize_ > maxSize_ || minSize_ < 0 || maxSize_ < 0) {
        ERRORMSG(this, QStringLiteral("Min file size must be less than Max file size"));
        return false;
    }
    after_ = explorer::dateIn(edit(QStringLiteral("MODAFTER")));
    before_ = explorer::dateIn(edit(QStringLiteral("MODBEFORE")));
    // Equal dates pass this check, and a missing date on either side leaves that side open.
    if (after_.isValid() && before_.isValid() && after_ > before_) {
        ERRORMSG(this, QStringLiteral("'Modifier after' date must be less than 'Modified before' date"));
        return false;
    }
    afterText_ = after_.isValid() ? DATE2ANSIFORMAT(after_) : QString();
    beforeText_ = before_.isValid() ? DATE2ANSIFORMAT(before_) : QString();
    return true;
}

// Resets the counts, the labels and the list, then runs the search to its end inside this call.
// The visited folders are cleared as well, or a second search of the same folder would find it
// already entered.
void FINDIMAGEWIN::PBFIND()
{
    // The search processes events while it runs, so this slot can be entered again; the flag turns
    // such a call away.
    if (searching_ || !takeCriteria())
        return;
    searched_ = found_ = 0;
    for (const char *name : {"SEARCHIN", "SEARCHED", "FOUND"})
        if (QLabel *l = text(QString::fromLatin1(name)))
            l->clear();
    if (gui::ListBox *list = results()) {
        list->clearEntries();
        list->repaint();
    }
    QPushButton *find = control<QPushButton>(QStringLiteral("PBFIND"));
    if (find)
        find->setEnabled(false);
    searching_ = true;
    stopRequested_ = false;
    visited_ = sys::VisitedFolders();
    // The timer has to run before the search starts, as keepResponsive reads its elapsed time.
    sinceEvents_.start();
    ACTUALFIND();
    searching_ = false;
    if (stopRequested_)
        return; // the window is closing
    if (find)
        find->setEnabled(true);
    if (QLabel *l = text(QStringLiteral("SEARCHIN")))
        l->clear();
}

// Without an argument it searches the folder taken from the criteria. A folder passed in must end
// with a separator.
void FINDIMAGEWIN::ACTUALFIND(const QString &folder)
{
    searchFolder(folder.isEmpty() ? folder_ : folder);
}

void FINDIMAGEWIN::keepResponsive()
{
    if (sinceEvents_.elapsed() < responsiveMs)
        return;
    // Slots can run inside this call, including the one that sets stopRequested_, so the loop in
    // searchFolder tests the flag again before the next row.
    QApplication::processEvents();
    sinceEvents_.restart();
}

// Walks one folder and goes into each subfolder as it meets it, before the remaining rows. The
// flag and the visited folders are checked on entry, which also ends loops made by links.
void FINDIMAGEWIN::searchFolder(const QString &folder)
{
    // A folder met again through a link or another name is not searched twice.
    if (stopRequested_ || !visited_.enter(folder))
        return;
    if (QLabel *l = text(QStringLiteral("SEARCHIN")))
        l->setText(folder);
    const std::vector<sys::DirEntry> rows = sys::findEntries(folder + QStringLiteral("*.*"));
    QLabel *searched = text(QStringLiteral("SEARCHED"));
    QLabel *found = text(QStringLiteral("FOUND"));
    gui::ListBox *list = results();
    for (const sys::DirEntry &row : rows) {
        if (stopRequested_)
            return;
        ++searched_;
        if (searched)
            searched->setText(QString::number(searched_));
        // The entries "." and ".." must not be descended into. They go on to matches instead,
        // where nothing follows their last dot and the empty extension refuses them.
        const bool dots = row.name == QLatin1String(".") || row.name == QLatin1String("..");
        if ((row.attributes & sys::AttrDirectory) && !dots) {
            if (subfolders_)
                searchFolder(folder + row.name + QDir::separator());
            continue;
        }
        if (matches(row)) {
            ++found_;
            if (found)
                found->setText(QString::number(found_));
            if (list)
                list->addEntry(folder + row.name, folder + row.name);
        }
        keepResponsive();
    }
}

// Applies the tests in turn and stops at the first that fails. Types are compared without regard
// to case, while the include and exclude texts are case-sensitive and look at the whole name,
// extension included.
bool FINDIMAGEWIN::matches(const sys::DirEntry &entry) const
{
    const int point = entry.name.lastIndexOf(QLatin1Char('.'));
    const QString extension = point < 0 ? QString() : entry.name.mid(point + 1);
    if (extension.isEmpty() || !types_.contains(extension.toUpper()))
        return false;
    if (!include_.isEmpty() && !entry.name.contains(include_, Qt::CaseSensitive))
        return false;
    if (!exclude_.isEmpty() && entry.name.contains(exclude_, Qt::CaseSensitive))
        return false;
    // The division drops the remainder. With a minimum of 10, a file of 11263 bytes counts as 10
    // and is refused, while 11264 bytes count as 11 and pass. The maximum is inclusive, and a
    // bound of 0 is not applied.
    const qint64 kilobytes = entry.size / 1024;
    if (minSize_ != 0 && kilobytes <= minSize_)
        return false;
    if (maxSize_ != 0 && kilobytes > maxSize_)
        return false;
    if (afterText_.isEmpty() && beforeText_.isEmpty())
        return true;
    // The dates are compared as text, which relies on the format sorting in date order. The
    // "after" day itself is excluded and the "before" day is included.
    const QString date = entry.lastWrite.isValid() ? DATE2ANSIFORMAT(entry.lastWrite.toLocalTime().date()) : QString();
    if (!afterText_.isEmpty() && !(date > afterText_))
        return false;
    if (!beforeText_.isEmpty() && !(date <= beforeText_))
        return false;
    return true;
}
