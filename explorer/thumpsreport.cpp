/*
 * Lays a list of images out on pages through callbacks from the printer object. A constructor
 * settles where the images come from and calls run, which reads the layout and starts the job. For
 * each page the header sets margins, title and starting row, and the body then places rows of
 * cells from that row down. The position next_, counted from 1, carries over from page to page,
 * and PRINTSTART sets it back for another run.
 */
#include "explorer/thumpsreport.h"

#include "engine/imagefiles.h"
#include "engine/thumbstring.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/imaging/ops/dib.h"
#include "platform/report/rpprinter.h"
#include "platform/system/paths.h"

namespace {

const QString printOptions = QStringLiteral("Print Options");

} // namespace

// The job runs inside the constructor, so each field it uses must be set by the initializer list.
// Callbacks made at this point reach this class's overrides, not those of a derived class.
THUMPSREPORT::THUMPSREPORT(QWidget *owner, const QStringList &captions, const QStringList &images, bool print,
                           const QString &title)
    : captions_(captions), paths_(images), count_(int(images.size())), title_(title), stored_(false)
{
    run(owner, print);
}

THUMPSREPORT::THUMPSREPORT(QWidget *owner, const QStringList &captions, const QList<QByteArray> &thumbnails,
                           bool print, const QString &title, bool stored)
    : captions_(captions), thumbnails_(thumbnails), count_(int(thumbnails.size())), title_(title), stored_(stored)
{
    if (!stored_) {
        // Without the stored flag an image string is a path.
        for (const QByteArray &path : thumbnails_)
            paths_ << QString::fromUtf8(path);
        // The count was taken in the initializer list, so paging is unaffected; from here on only
        // paths_ is read.
        thumbnails_.clear();
    }
    run(owner, print);
}

void THUMPSREPORT::run(QWidget *owner, bool print)
{
    report::RpPrinter printer(owner, this);
    if (!printer.ISVALID()) {
        ERRORMSG(owner, QStringLiteral("Error initializing printer resource"));
        return;
    }
    // These settings replace the defaults given in the class and stay fixed for the whole job.
    startingCol_ = GETINTFROMREG(printOptions, QStringLiteral("Starting Col"));
    cellWidth_ = GETINTFROMREG(printOptions, QStringLiteral("Image Width"));
    cellHeight_ = GETINTFROMREG(printOptions, QStringLiteral("Image Height"));
    perRow_ = GETINTFROMREG(printOptions, QStringLiteral("Images Per Column"));
    horizontalSpacing_ = GETINTFROMREG(printOptions, QStringLiteral("Horizontal Spacing"));
    verticalSpacing_ = GETINTFROMREG(printOptions, QStringLiteral("Vertical Spacing"));
    next_ = 1;
    // The value 1 keeps the page upright; any other value turns it to landscape.
    printer.setLANDSCAPE(GETINTFROMREG(printOptions, QStringLiteral("Orientation")) != 1);
    if (print)
        printer.PRINT(QStringLiteral("Print"), QStringLiteral("PRINT.PRN"), QStringLiteral("Print"),
                      QStringLiteral("Printing..."), true, false, false);
    else
        printer.PRINTPREVIEW(QStringLiteral("Preview"), QStringLiteral("PRINT.PRN"), QStringLiteral("Preview"),
                             QStringLiteral("Printing..."), true, false, false);
}

int THUMPSREPORT::PRINTSTART(int)
{
    // Every run lays out the whole list again.
    next_ = 1;
    return -1;
}

int THUMPSREPORT::PRINTSETPAGE(int, int second)
{
    return second;
}

int THUMPSREPORT::PRINTPAGEHEADER(report::RpPrinter &printer)
{
    printer.setUNITOFMEASURE(report::RpPrinter::DeviceUnits);
    printer.setLEFTMARGIN(GETINTFROMREG(printOptions, QStringLiteral("Left Margin")));
    printer.setRIGHTMARGIN(GETINTFROMREG(printOptions, QStringLiteral("Right Margin")));
    printer.setTOPMARGIN(GETINTFROMREG(printOptions, QStringLiteral("Top Margin")));
    printer.setBOTTOMMARGIN(GETINTFROMREG(printOptions, QStringLiteral("Bottom Margin")));
    printer.SETFONT(QStringLiteral("Courier New"), 10, true, false, false);
    printer.DRAWTEXT(20, startingCol_, title_.trimmed(), 20, printer.PRINTAREAWIDTH(), 0);
    printer.setPROW(45);
    return -1;
}

int THUMPSREPORT::PRINTPAGEBODY(report::RpPrinter &printer)
{
    printer.SETFONT(QStringLiteral("Arial"), 8, false, false, false);
    const int top = printer.PROW();
    // One row takes the cell, the gap and the caption: 200 + 10 + 15 = 225 units.
    const int rowStep = cellHeight_ + verticalSpacing_ + CaptionHeight;
    int rowNumber = 1;
    bool fits = true;
    if (count_ > 0) {
        while (next_ <= count_ && fits) {
            // Tests the lower end of the row about to be placed. With top 45, a step of 225 and a
            // print area of 700, rows 1 and 2 end at 270 and 495 and fit; row 3 would end at 720
            // and waits for the next page.
            fits = top + rowNumber * rowStep < printer.PRINTAREALENGTH();
            // A row taller than the page goes on a page of its own, so the job always ends.
            const bool placeAnyway = !fits && rowNumber == 1;
            if (fits || placeAnyway) {
                // At least one column, because with a setting of 0 next_ would never advance and
                // the list would never end.
                for (int column = 1; column <= qMax(1, perRow_); ++column) {
                    if (next_ <= count_)
                        IMAGE2PRINTER(top, rowNumber, column, printer);
                    // Counts on past the end in a last row that is not full: 4 images in rows of 3
                    // leave next_ at 7. Tests for the end must therefore compare with <= or >, not
                    // for equality.
                    ++next_;
                }
                ++rowNumber;
            }
            // Ends this page after the oversized row, unless that row was the last one, in which
            // case the list is done.
            if (placeAnyway)
                fits = next_ > count_;
        }
    }
    // -2 tells that the list is used up, which includes an empty list; -1 that images are left for
    // another page.
    return fits ? -2 : -1;
}

int THUMPSREPORT::PRINTEND()
{
    return -1;
}

QString THUMPSREPORT::captionAt(int position) const
{
    // Positions count from 1, the list from 0. An image without a caption gets an empty one.
    QString caption = position <= captions_.size() ? captions_[position - 1].trimmed() : QString();
    // A caption that is a path is cut down to its last part: "/data/a.jpg" becomes "a.jpg".
    const int cut = int(sys::lastSeparator(caption));
    return cut >= 0 ? caption.mid(cut + 1) : caption;
}

void THUMPSREPORT::IMAGE2PRINTER(int top, int rowNumber, int columnNumber, report::RpPrinter &printer)
{
    // With a starting column of 10, cells 200 wide and a spacing of 10, column 3 starts at 10 + 2
    // * 210 = 430, and its right edge is 629.
    const int left = startingCol_ + (columnNumber - 1) * (cellWidth_ + horizontalSpacing_);
    const int cellTop = top + (rowNumber - 1) * (cellHeight_ + verticalSpacing_ + CaptionHeight);
    const int right = left + cellWidth_ - 1;
    const int bottom = cellTop + cellHeight_ - 1;

    int width = 0, height = 0;
    QString error;
    const img::RgbImage image = stored_ ? CREATERGBFROMSTRING(thumbnails_.value(next_ - 1), width, height, error)
                                        : CREATERGBFROMFILE(paths_.value(next_ - 1), width, height, error);
    // An image that cannot be read leaves its cell blank; the frame and caption are still drawn,
    // so the other cells keep their places.
    if (!image.isNull()) {
        int w = 0, h = 0;
        const bool scaled = CALCNEWDIMS(width, height, cellWidth_, cellHeight_, w, h);
        const img::RgbImage fitted = scaled ? img::ISDecimateRGB(image, w, h) : image;
        if (!fitted.isNull()) {
            // Half of the space left over goes on each side: an image 150 wide in a cell of 200
            // starts 25 units in.
            const int x = left + (cellWidth_ - w) / 2;
            const int y = cellTop + (cellHeight_ - h) / 2;
            img::ISDrawRGB(printer.DEVICECONTEXT(), fitted, QRect(x, y, w, h));
        }
    }
    printer.DRAWRECTANGLE(cellTop, left, bottom, right);
    printer.DRAWTEXT(bottom + 3, left, captionAt(next_), CaptionHeight - 3, right - left, 1);
    printer.DRAWRECTANGLE(bottom + 2, left, bottom + CaptionHeight + 2, right);
}
