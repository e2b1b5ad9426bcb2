#include "explorer/imagereport.h"

#include "engine/imagefiles.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/imaging/ops/dib.h"
#include "platform/report/rpprinter.h"

namespace {

const QString printOptions = QStringLiteral("Print Options");

} // namespace

IMAGEREPORT::IMAGEREPORT(QWidget *owner, const QString &path, bool print) : path_(path)
{
    logo_ = ORVAN_QUERYRTREGSTRING(printOptions, QStringLiteral("Company Logo"));
    startingRow_ = GETINTFROMREG(printOptions, QStringLiteral("SI Starting Row"));
    startingCol_ = GETINTFROMREG(printOptions, QStringLiteral("SI Starting Col"));
    actualSize_ = GETINTFROMREG(printOptions, QStringLiteral("SI Print Type")) == 1;

    report::RpPrinter printer(owner, this);
    if (!printer.ISVALID()) {
        ERRORMSG(owner, QStringLiteral("Error initializing report resources"));
        return;
    }
    printer.setLANDSCAPE(GETINTFROMREG(printOptions, QStringLiteral("Orientation")) != 1);
    if (print)
        printer.PRINT(path_, QStringLiteral("PRINT.PRN"), path_, QStringLiteral("Printing..."), false, false);
    else
        printer.PRINTPREVIEW(path_, QStringLiteral("PRINT.PRN"), path_, QStringLiteral("Preveiw"), true, false, false);
}

int IMAGEREPORT::PRINTSTART(int)
{
    return -1;
}

int IMAGEREPORT::PRINTSETPAGE(int, int)
{
    return 1;
}

int IMAGEREPORT::PRINTPAGEHEADER(report::RpPrinter &printer)
{
    printer.setUNITOFMEASURE(report::RpPrinter::DeviceUnits);
    printer.SETFONT(QStringLiteral("Courier New"), 12, true, false, false);
    printer.TEXTOUT(-50, 0, logo_ + QStringLiteral(" File: ") + path_, 0);
    return -1;
}

int IMAGEREPORT::PRINTPAGEBODY(report::RpPrinter &printer)
{
    int width = 0, height = 0;
    QString error;
    const img::RgbImage image = CREATERGBFROMFILE(path_, width, height, error);
    if (image.isNull())
        return -2;
    if (actualSize_) {
        img::ISDrawRGB(printer.DEVICECONTEXT(), image, QRect(startingCol_, startingRow_, width, height));
        return -2;
    }
    const int availableWidth = printer.PRINTAREAWIDTH() - startingCol_;
    const int availableLength = printer.PRINTAREALENGTH() - startingRow_;
    int w = 0, h = 0;
    const bool scaled = CALCNEWDIMS(width, height, availableWidth, availableLength, w, h);
    const img::RgbImage fitted = scaled ? img::ISDecimateRGB(image, w, h) : image;
    if (fitted.isNull())
        return -2;
    const int x = startingCol_ + (availableWidth - w) / 2;
    const int y = startingRow_ + (availableLength - h) / 2;
    img::ISDrawRGB(printer.DEVICECONTEXT(), fitted, QRect(x, y, w, h));
    return -2;
}

int IMAGEREPORT::PRINTEND()
{
    return -1;
}
