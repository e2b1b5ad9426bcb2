// BATCHPROGRESSWIN, the window in which a batch run shows what it is doing: a bar over the
// source files, the current file and step, the file number, the memory in use, a reduced
// preview of the current source and the log of what became of each file. The run works on the
// window thread without returning to the message loop, so every change repaints its control
// at once. The window stays with its log after the run until the user presses Close.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/imaging/rgbimage.h"

#include <QStringList>

class PREVIEWFT;
class QLabel;
class QProgressBar;
class QPushButton;
namespace gui { class ListBox; }

class BATCHPROGRESSWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit BATCHPROGRESSWIN(QWidget *owner);
    ~BATCHPROGRESSWIN() override;

    QProgressBar *PB() const;
    QPushButton *THEBUTTON() const;
    gui::ListBox *LOG() const;

    // Write-only properties: the current source file and the current step.
    void setFILE(const QString &text);
    void setCURRENTACTION(const QString &text);

    void NOOFFILES(long long i, long long n);
    // Moves the bar to value, painted by the event loop with the rest of the window (the bar's
    // own setValue paints it there and then, which holds the window thread).
    void setPosition(int value);
    void UPDATELOG(const QString &text);
    void PREVIEWFILE(const QString &path);
    // Shows a preview already fitted to the preview control (made by a worker from the image it
    // loaded); a null image leaves the preview empty. The window keeps the image.
    void showPreview(img::RgbImage fitted, const QString &path);
    void SHOWCONTROLS();
    // Ends the window; it deletes itself once the event loop runs again.
    void ENDDIALOG(int result);

    // For the owner and tests: what the fields show and the preview held.
    QString currentFileText() const;
    QString currentActionText() const;
    QString fileNumberText() const;
    QString memoryText() const;
    PREVIEWFT *preview() const;
    const img::RgbImage &previewImage() const { return preview_; }
    // The log lines in the order they were added (the list box shows them sorted).
    const QStringList &linesInOrderAdded() const { return added_; }

public slots:
    void PBABORT();

private:
    QLabel *label(const char *name) const;
    void releasePreview();

    img::RgbImage preview_;
    QStringList added_;
};
