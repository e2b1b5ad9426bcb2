/*
 * Each dialog function first hands its request to theAnswerer, if one is installed, and returns
 * what that says. Otherwise it checks that the platform has a visible screen, runs the real modal
 * dialog and turns the outcome into the same kind of result. RecordingAnswerer stores each request
 * and then takes the next answer from the queue of that kind, so answers must be queued in the
 * order the dialogs will ask. The installed pointer is shared by the whole program and is not
 * owned.
 */
#include "uiseam.h"

#include "fontcolordialog.h"
#include "messageboxwindow.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintDialog>

namespace gui {

namespace {

Answerer *theAnswerer = nullptr;

// A modal window on a platform nobody can see would wait forever: stop instead, naming what a
// test forgot to answer.
void requireVisibleScreen(const char *what, const QString &caption)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        qFatal("gui: a real %s (\"%s\") was asked for on the %s platform with no answerer installed",
               what, qPrintable(caption), qPrintable(platform));
}

} // namespace

std::vector<int> buttonIds(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return {IdOk};
    case MsgButtons::OkCancel: return {IdOk, IdCancel};
    case MsgButtons::YesNo: return {IdYes, IdNo};
    case MsgButtons::YesNoCancel: return {IdYes, IdNo, IdCancel};
    case MsgButtons::RetryCancel: return {IdRetry, IdCancel};
    case MsgButtons::AbortRetryIgnore: return {IdAbort, IdRetry, IdIgnore};
    }
    // Reached only by a value outside the enum. The list is thus never empty, which the front()
    // calls below rely on.
    return {IdOk};
}

// For YesNo, a defaultButton of IdNo gives 7, while 0 or an id from another set falls back to
// IdYes, 6.
int defaultAnswer(const MessageRequest &request)
{
    const std::vector<int> ids = buttonIds(request.buttons);
    for (int id : ids)
        if (id == request.defaultButton)
            return id;
    return ids.front();
}

int escapeAnswer(MsgButtons buttons)
{
    const std::vector<int> ids = buttonIds(buttons);
    // The order of the wanted ids decides, not the order of the buttons: YesNoCancel gives
    // IdCancel and YesNo gives IdNo. AbortRetryIgnore has none of the three and falls through to
    // its first button, IdAbort.
    for (int wanted : {int(IdCancel), int(IdNo), int(IdOk)})
        for (int id : ids)
            if (id == wanted)
                return id;
    return ids.front();
}

int messageBox(const MessageRequest &request)
{
    if (theAnswerer)
        return theAnswerer->message(request);
    requireVisibleScreen("message box", request.caption);

    MessageBoxWindow box(request);
    box.exec();
    return box.answer();
}

QStringList fileDialog(const FileDialogRequest &request)
{
    return fileDialog(request, nullptr);
}

QStringList fileDialog(const FileDialogRequest &request, int *chosenFilterIndex)
{
    // Set before anything else, so that a cancelled dialog or an answerer that names no filter
    // still leaves a defined index.
    if (chosenFilterIndex)
        *chosenFilterIndex = request.filterIndex;
    if (theAnswerer) {
        QStringList answer = theAnswerer->file(request);
        // Asked only after a non-empty answer: a cancelled dialog must not use up a queued filter
        // answer meant for a later one.
        if (chosenFilterIndex && !answer.isEmpty())
            theAnswerer->fileFilter(request, chosenFilterIndex);
        return answer;
    }
    requireVisibleScreen("file dialog", request.caption);

    QFileDialog dialog(request.owner, request.caption, request.folder);
    switch (request.kind) {
    case FileDialogKind::Open:
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case FileDialogKind::OpenMany:
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case FileDialogKind::Save:
        // AnyFile lets the user name a file that does not exist yet.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        break;
    case FileDialogKind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.filters.isEmpty() && request.kind != FileDialogKind::Folder) {
        dialog.setNameFilters(request.filters);
        // An index outside the list leaves the dialog on its own initial filter.
        if (request.filterIndex >= 0 && request.filterIndex < request.filters.size())
            dialog.selectNameFilter(request.filters.at(request.filterIndex));
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QStringList chosen;
    for (const QString &path : dialog.selectedFiles())
        chosen << QDir::toNativeSeparators(path);
    if (chosenFilterIndex) {
        // The dialog reports the filter by its text, so the index is found by comparing strings;
        // of two identical filters the first one's index is returned. Without a match the index
        // set at the start stays.
        const int index = request.filters.indexOf(dialog.selectedNameFilter());
        if (index >= 0)
            *chosenFilterIndex = index;
    }
    return chosen;
}

std::optional<QColor> colorDialog(QWidget *owner, const QColor &initial, const QString &caption)
{
    if (theAnswerer)
        return theAnswerer->color(owner, initial);
    requireVisibleScreen("colour dialog", caption);
    const QColor chosen = QColorDialog::getColor(initial, owner, caption);
    // QColorDialog reports a cancel as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<FontChoice> fontDialog(QWidget *owner, const FontChoice &initial)
{
    if (theAnswerer)
        return theAnswerer->font(owner, initial);
    requireVisibleScreen("font dialog", QString());
    FontColorDialog dialog(owner, initial.font, initial.color);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FontChoice{dialog.selectedFont(), dialog.selectedColor()};
}

bool printDialog(QWidget *owner, QPrinter *printer)
{
    if (theAnswerer)
        return theAnswerer->print(owner, printer);
    requireVisibleScreen("print dialog", QString());
    QPrintDialog dialog(printer, owner);
    return dialog.exec() == QDialog::Accepted;
}

Answerer::~Answerer() = default;

QStringList Answerer::file(const FileDialogRequest &)
{
    return {};
}

void Answerer::fileFilter(const FileDialogRequest &, int *) {}

std::optional<QColor> Answerer::color(QWidget *, const QColor &)
{
    return std::nullopt;
}

std::optional<FontChoice> Answerer::font(QWidget *, const FontChoice &)
{
    return std::nullopt;
}

bool Answerer::print(QWidget *, QPrinter *)
{
    return false;
}

void installAnswerer(Answerer *answerer)
{
    theAnswerer = answerer;
}

Answerer *installedAnswerer()
{
    return theAnswerer;
}

// Scopes can nest: each one remembers the answerer it replaced, and destruction in reverse order
// puts them back one by one. The answerer passed in has to outlive the scope.
ScopedAnswerer::ScopedAnswerer(Answerer *answerer)
    : previous(theAnswerer)
{
    theAnswerer = answerer;
}

ScopedAnswerer::~ScopedAnswerer()
{
    theAnswerer = previous;
}

namespace {

// An empty queue gives nullopt, which lets each caller supply its own fallback. The front is moved
// out before pop_front() destroys it.
template <typename T> std::optional<T> takeFront(std::deque<T> &queue)
{
    if (queue.empty())
        return std::nullopt;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

} // namespace

int RecordingAnswerer::message(const MessageRequest &request)
{
    messages.push_back(request);
    return takeFront(messageAnswers).value_or(defaultAnswer(request));
}

QStringList RecordingAnswerer::file(const FileDialogRequest &request)
{
    files.push_back(request);
    return takeFront(fileAnswers).value_or(QStringList());
}

void RecordingAnswerer::fileFilter(const FileDialogRequest &, int *chosenFilterIndex)
{
    // The test is on the optional, not on the number, so a queued 0 does select the first filter.
    if (auto index = takeFront(filterAnswers))
        *chosenFilterIndex = *index;
}

std::optional<QColor> RecordingAnswerer::color(QWidget *owner, const QColor &initial)
{
    colors.push_back({owner, initial});
    // The queue holds optionals, so takeFront() returns one optional inside another. The outer one
    // is empty when nothing was queued, the inner one when a cancel was queued; both come out as
    // nullopt.
    return takeFront(colorAnswers).value_or(std::nullopt);
}

std::optional<FontChoice> RecordingAnswerer::font(QWidget *owner, const FontChoice &initial)
{
    fonts.push_back({owner, initial});
    return takeFront(fontAnswers).value_or(std::nullopt);
}

bool RecordingAnswerer::print(QWidget *, QPrinter *printer)
{
    prints.push_back(printer);
    return takeFront(printAnswers).value_or(false);
}

void RecordingAnswerer::clear()
{
    messages.clear();
    files.clear();
    colors.clear();
    fonts.clear();
    prints.clear();
    messageAnswers.clear();
    fileAnswers.clear();
    filterAnswers.clear();
    colorAnswers.clear();
    fontAnswers.clear();
    printAnswers.clear();
}

} // namespace gui
