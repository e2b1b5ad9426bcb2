// The one road to every message box and standard dialog (open, save, folder, colour, font,
// print). Tests install an Answerer that sees each request, records it and answers it, so no
// test ever blocks on a modal window. Without an answerer the real dialogs are shown; under the
// offscreen platform that would hang a test, so it stops the program loudly instead.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

class QWidget;
class QPrinter;

namespace gui {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// The Windows button ids, which callers compare answers with.
enum MsgResult : int { IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7 };

struct MessageRequest {
    QWidget *owner = nullptr;
    QString caption;
    QString text;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    int defaultButton = 0; // a MsgResult id of one of the buttons; 0 = the first button
};

// The ids of the buttons of a set, in the order they are shown.
std::vector<int> buttonIds(MsgButtons buttons);

// The id the box returns for Enter: defaultButton when it is one of the buttons, else the first.
int defaultAnswer(const MessageRequest &request);

// The id the box returns when closed with Escape or the title bar: Cancel, No, Ok or Abort,
// whichever the set has (as the Windows message box does).
int escapeAnswer(MsgButtons buttons);

// Shows the box; returns the MsgResult id of the button pressed.
int messageBox(const MessageRequest &request);

enum class FileDialogKind { Open, OpenMany, Save, Folder };

struct FileDialogRequest {
    QWidget *owner = nullptr;
    FileDialogKind kind = FileDialogKind::Open;
    QString caption;
    QString folder;     // the starting folder; "" = the current one
    QString fileName;   // the proposed name (Save) or preselected file
    QStringList filters; // "Label (*.bmp *.gif)", shown in this order
    int filterIndex = 0; // 0-based index into filters of the filter shown first
};

// Full paths (native separators) of the files or the folder chosen; empty = cancelled.
QStringList fileDialog(const FileDialogRequest &request);
// The same, also giving the 0-based index of the filter in force when the user confirmed
// (left as request.filterIndex when the answer does not tell).
QStringList fileDialog(const FileDialogRequest &request, int *chosenFilterIndex);

// The colour chosen; nullopt = cancelled.
std::optional<QColor> colorDialog(QWidget *owner, const QColor &initial, const QString &caption = {});

struct FontChoice {
    QFont font;
    QColor color = Qt::black;
};

// A font dialog that also chooses the text colour; nullopt = cancelled.
std::optional<FontChoice> fontDialog(QWidget *owner, const FontChoice &initial);

// The print dialog for printer; true = the user chose to print (printer holds the choice).
bool printDialog(QWidget *owner, QPrinter *printer);

// Answers in place of the real dialogs.
class Answerer {
public:
    virtual ~Answerer();
    virtual int message(const MessageRequest &request) = 0;
    virtual QStringList file(const FileDialogRequest &request);   // default: cancelled
    // Sets the chosen filter; default: leaves it alone.
    virtual void fileFilter(const FileDialogRequest &request, int *chosenFilterIndex);
    virtual std::optional<QColor> color(QWidget *owner, const QColor &initial); // default: cancelled
    virtual std::optional<FontChoice> font(QWidget *owner, const FontChoice &initial); // default: cancelled
    virtual bool print(QWidget *owner, QPrinter *printer); // default: cancelled
};

// nullptr restores the real dialogs. The answerer is not owned.
void installAnswerer(Answerer *answerer);
Answerer *installedAnswerer();

// Installs an answerer for a scope and restores the previous one afterwards.
class ScopedAnswerer {
public:
    explicit ScopedAnswerer(Answerer *answerer);
    ~ScopedAnswerer();
    ScopedAnswerer(const ScopedAnswerer &) = delete;
    ScopedAnswerer &operator=(const ScopedAnswerer &) = delete;

private:
    Answerer *previous;
};

// For tests: records every request and answers from queues filled beforehand. With an empty
// queue a message box gets its default answer (as if Enter were pressed) and every other dialog
// is cancelled.
class RecordingAnswerer : public Answerer {
public:
    struct ColorRequest { QWidget *owner; QColor initial; };
    struct FontRequest { QWidget *owner; FontChoice initial; };

    std::vector<MessageRequest> messages;
    std::vector<FileDialogRequest> files;
    std::vector<ColorRequest> colors;
    std::vector<FontRequest> fonts;
    std::vector<QPrinter *> prints;

    std::deque<int> messageAnswers;
    std::deque<QStringList> fileAnswers;
    std::deque<int> filterAnswers; // chosen filter per file answer; empty = unchanged
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::deque<bool> printAnswers;

    int message(const MessageRequest &request) override;
    QStringList file(const FileDialogRequest &request) override;
    void fileFilter(const FileDialogRequest &request, int *chosenFilterIndex) override;
    std::optional<QColor> color(QWidget *owner, const QColor &initial) override;
    std::optional<FontChoice> font(QWidget *owner, const FontChoice &initial) override;
    bool print(QWidget *owner, QPrinter *printer) override;

    // Forgets the records and any answers still queued.
    void clear();
};

} // namespace gui
