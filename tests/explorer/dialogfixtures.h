// Helpers of the tests of the explorer's dialogs and reports: folders of generated images, the
// print options, answering modal windows, and printing into PDF files that are read back.
#pragma once

#include "platform/gui/uiseam.h"
#include "platform/report/previewpresenter.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace dialogfixtures {

// A temporary folder to put generated pictures into.
class ImageFolder {
public:
    ImageFolder();
    QString path() const; // ends with the separator
    // A picture of width x height in the format the extension names ("a.png", "b.jpg", ...);
    // its full path.
    QString image(const QString &name, int width, int height, uint8_t blue = 0);
    // A file of that many bytes that is not a picture.
    QString file(const QString &name, qint64 bytes);
    QString folder(const QString &name);
    // Sets the file's last change to noon of that day, local time.
    static void setModified(const QString &path, const QDate &day);

private:
    QTemporaryDir dir_;
};

// Writes an integer of "Print Options".
void setPrintOption(const QString &name, int value);
// Puts every number of "Print Options" back to its default and empties the logo.
void resetPrintOptions();

// Runs act on the next modal window of type T once it shows (polling the event loop); call
// before the code that opens it. The window is handed over while it is open.
template <class T>
void whenModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// Answers the folder-selection dialog with a folder (as if the user chose it and pressed OK).
void chooseFolder(const QString &folder);

// Answers the print dialog as a user choosing a PDF file would.
class PdfAnswerer : public gui::RecordingAnswerer {
public:
    explicit PdfAnswerer(QString pdfPath) : path(std::move(pdfPath)) {}
    bool print(QWidget *owner, QPrinter *printer) override;
    QString path;
};

// Stands in for the preview window: paints the previewed pages into a PDF file.
class PdfPreview : public report::PreviewPresenter {
public:
    explicit PdfPreview(QString pdfPath) : path(std::move(pdfPath)) {}
    void present(QWidget *owner, const QString &caption, QPrinter &printer,
                 const report::PaintPages &paintPages) override;
    QString path;
    QStringList captions;
    bool painted = false;
};

bool havePoppler();
int pdfPages(const QString &pdf);
// Page size in points.
QSizeF pdfPageSize(const QString &pdf);
// The page (1-based) at the device's resolution: one pixel per device unit.
QImage renderPage(const QString &pdf, int page);
bool isInk(const QImage &image, int x, int y);
// How many pixels of the rectangle are ink.
int inkIn(const QImage &image, const QRect &area);
// True when the pixel is clearly blue (the colour the generated pictures carry).
bool isBlue(const QImage &image, int x, int y);
// The bounding box of the clearly blue pixels of the rectangle; empty when none.
QRect blueBox(const QImage &image, const QRect &area);

// Saves a picture of the widget when LUMETRA_SCREENSHOT_DIR is set.
void screenshot(QWidget *w, const QString &name);

} // namespace dialogfixtures
