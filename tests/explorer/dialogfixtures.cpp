/*
 * Gives the dialog tests their input files, print settings, answers to dialogs and ways to inspect
 * printed pages. ImageFolder creates the files, while PdfAnswerer and PdfPreview point the printer
 * at a PDF file. That PDF is then read back in two ways: pdfinfo's text gives the page count and
 * size, and a rendered page is searched pixel by pixel for ink or blue.
 */
#include "dialogfixtures.h"

#include "common/testutil.h"
#include "engine/imagefiles.h"
#include "foundation/folderselect.h"
#include "foundation/settings.h"
#include "platform/report/ptrdevice.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>

namespace dialogfixtures {

ImageFolder::ImageFolder() = default;

QString ImageFolder::path() const
{
    // Ends with a separator, so the methods below can append a name directly.
    return QDir::toNativeSeparators(dir_.path()) + QDir::separator();
}

QString ImageFolder::image(const QString &name, int width, int height, uint8_t blue)
{
    const QString full = path() + name;
    // A blue of 0 is replaced by 255, so it cannot be used to ask for a black picture.
    img::RgbImage picture = img::RgbImage::filled(width, height, 0, 0, blue ? blue : 255);
    SAVERGB2FILE(picture, width, height, full, 0, 90, 0, 0.0, 256);
    return full;
}

QString ImageFolder::file(const QString &name, qint64 bytes)
{
    const QString full = path() + name;
    testutil::writeFile(full, QByteArray(int(bytes), 'x'));
    return full;
}

QString ImageFolder::folder(const QString &name)
{
    QDir(dir_.path()).mkpath(name);
    return path() + name + QDir::separator();
}

void ImageFolder::setModified(const QString &path, const QDate &day)
{
    QFile f(path);
    // setFileTime needs an open file. ReadWrite also creates a missing one, and a file that cannot
    // be opened is left as it is. Noon keeps the time far from either end of the day.
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime(day, QTime(12, 0)), QFileDevice::FileModificationTime);
}

void setPrintOption(const QString &name, int value)
{
    ORVAN_SETRTREGINT(QStringLiteral("Print Options"), name, value);
}

// Writes every listed option, so values left by an earlier test do not carry over into the next.
void resetPrintOptions()
{
    const std::pair<const char *, int> defaults[] = {
        {"Starting Row", 20},       {"Starting Col", 10},     {"Image Width", 200},     {"Image Height", 200},
        {"Horizontal Spacing", 10}, {"Vertical Spacing", 10}, {"Images Per Column", 3}, {"Orientation", 1},
        {"SI Starting Row", 40},    {"SI Starting Col", 10},  {"SI Print Type", 2},     {"Left Margin", 10},
        {"Right Margin", 10},       {"Top Margin", 20},       {"Bottom Margin", 25}};
    for (const auto &[name, value] : defaults)
        setPrintOption(QString::fromLatin1(name), value);
    ORVAN_SETRTREGSTRING(QStringLiteral("Print Options"), QStringLiteral("Company Logo"), QString());
}

void chooseFolder(const QString &folder)
{
    // The folder is captured by value because the handler runs later, when the dialog opens, and
    // chooseFolder has returned by then.
    whenModal<GETDIRWIN>([folder](GETDIRWIN *dialog) {
        dialog->pathLabel()->setText(folder);
        dialog->PBOK();
    });
}

bool PdfAnswerer::print(QWidget *owner, QPrinter *printer)
{
    const bool confirmed = RecordingAnswerer::print(owner, printer);
    // The printer is redirected only after a confirmed answer; a refused one leaves it unchanged.
    if (confirmed) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
    }
    return confirmed;
}

void PdfPreview::present(QWidget *, const QString &caption, QPrinter &printer, const report::PaintPages &paintPages)
{
    captions << caption;
    // Format and file name are set before paintPages runs, since a QPrinter does not take such
    // changes once painting has begun.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    painted = paintPages(printer);
}

bool havePoppler()
{
    return testutil::haveProgram("pdfinfo") && testutil::haveProgram("pdftoppm");
}

static QString pdfInfoText(const QString &pdf)
{
    QByteArray out;
    if (testutil::runProgram("pdfinfo", {pdf}, &out) != 0)
        return {};
    return QString::fromUtf8(out);
}

int pdfPages(const QString &pdf)
{
    // MultilineOption lets ^ match at the start of each line of the output. "Pages:   3" gives 3,
    // and a failed pdfinfo run has no match and gives 0.
    const auto m = QRegularExpression("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption).match(pdfInfoText(pdf));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QSizeF pdfPageSize(const QString &pdf)
{
    // "Page size: 595 x 842 pts" gives 595 by 842 in points of 1/72 inch; without a match the size
    // is invalid.
    const auto m = QRegularExpression("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts", QRegularExpression::MultilineOption)
                       .match(pdfInfoText(pdf));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QImage renderPage(const QString &pdf, int page)
{
    // Rendering at PtrDevice's own resolution makes one pixel one device dot, so positions can be
    // compared without scaling.
    return testutil::renderPdfPage(pdf, page, report::PtrDevice::DotsPerInch);
}

bool isInk(const QImage &image, int x, int y)
{
    // Grey 159 is ink and 160 is not. Pure blue has a grey of 39, so blue pictures count as ink
    // too.
    return image.valid(x, y) && qGray(image.pixel(x, y)) < 160;
}

int inkIn(const QImage &image, const QRect &area)
{
    // QRect's right and bottom are inclusive, so a 3 x 2 area visits 6 pixels. Those outside the
    // image add nothing.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += isInk(image, x, y);
    return n;
}

bool isBlue(const QImage &image, int x, int y)
{
    if (!image.valid(x, y))
        return false;
    const QRgb p = image.pixel(x, y);
    return qBlue(p) > 150 && qRed(p) < 90 && qGreen(p) < 90;
}

QRect blueBox(const QImage &image, const QRect &area)
{
    // Starts as a null rectangle, which a union ignores, so the first blue pixel sets the box.
    // Pixels at (3, 4) and (7, 5) give a 5 x 2 box at (3, 4); with no blue it stays null.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isBlue(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

void screenshot(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (!dir.isEmpty() && w)
        w->grab().save(QDir(dir).filePath(name + ".png"));
}

} // namespace dialogfixtures
