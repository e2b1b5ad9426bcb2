/*
 * Prints or previews one picture on one page, with the settings read once at construction. run
 * hands this object to the printer, which calls back the PRINT methods while the job runs. The
 * page body of a derived report passes its picture to drawImage, which places it by the stored
 * offsets and print type.
 */
#include "operations/wholeimagereport.h"

#include "engine/imagefiles.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/imaging/ops/dib.h"
#include "platform/report/rpprinter.h"

namespace {

const QString printOptions = QStringLiteral("Print Options");

} // namespace

WholeImageReport::WholeImageReport(const QString &path) : path_(path)
{
    logo_ = ORVAN_QUERYRTREGSTRING(printOptions, QStringLiteral("Company Logo"));
    startingRow_ = GETINTFROMREG(printOptions, QStringLiteral("SI Starting Row"));
    startingCol_ = GETINTFROMREG(printOptions, QStringLiteral("SI Starting Col"));
    actualSize_ = GETINTFROMREG(printOptions, QStringLiteral("SI Print Type")) == 1;
}

void WholeImageReport::run(QWidget *owner, bool print)
{
    report::RpPrinter printer(owner, this);
    if (!printer.ISVALID()) {
        ERRORMSG(owner, QStringLiteral("Error initializing report resources"));
        return;
    }
    // Only the value 1 gives portrait; every other value gives landscape.
    printer.setLANDSCAPE(GETINTFROMREG(printOptions, QStringLiteral("Orientation")) != 1);
    if (print)
        printer.PRINT(path_, QStringLiteral("PRINT.PRN"), path_, QStringLiteral("Printing..."), false, false);
    else
        printer.PRINTPREVIEW(path_, QStringLiteral("PRINT.PRN"), path_, QStringLiteral("Preveiw"), true, false, false);
}

int WholeImageReport::PRINTSTART(int)
{
    return -1;
}

int WholeImageReport::PRINTSETPAGE(int, int)
{
    return 1;
}

int WholeImageReport::PRINTPAGEHEADER(report::RpPrinter &printer)
{
    printer.setUNITOFMEASURE(report::RpPrinter::DeviceUnits);
    printer.SETFONT(QStringLiteral("Courier New"), 12, true, false, false);
    printer.TEXTOUT(-50, 0, logo_ + QStringLiteral(" File: ") + path_, 0);
    return -1;
}

int WholeImageReport::PRINTEND()
{
    return -1;
}

int WholeImageReport::drawImage(report::RpPrinter &printer, const img::RgbImage &image, int width, int height) const
{
    if (image.isNull())
        return -2;
    // At actual size the offsets are the top left corner and the given size is used unchanged,
    // with no fitting or centring.
    if (actualSize_) {
        img::ISDrawRGB(printer.DEVICECONTEXT(), image, QRect(startingCol_, startingRow_, width, height));
        return -2;
    }
    // The offsets are taken off the left and top only; the picture is then centred in what
    // remains.
    const int availableWidth = printer.PRINTAREAWIDTH() - startingCol_;
    const int availableLength = printer.PRINTAREALENGTH() - startingRow_;
    int w = 0, h = 0;
    const bool scaled = CALCNEWDIMS(width, height, availableWidth, availableLength, w, h);
    // A page with no room left for the picture draws nothing.
    if (w < 1 || h < 1)
        return -2;
    // Resampled only when the size has to change; otherwise the image is drawn from its own
    // pixels.
    const img::RgbImage fitted = scaled ? img::ISDecimateRGB(image, w, h) : image;
    if (fitted.isNull())
        return -2;
    // Halved towards minus infinity, also when the starting offsets leave less than the picture.
    const int x = startingCol_ + ((availableWidth - w) >> 1);
    const int y = startingRow_ + ((availableLength - h) >> 1);
    img::ISDrawRGB(printer.DEVICECONTEXT(), fitted, QRect(x, y, w, h));
    return -2;
}
