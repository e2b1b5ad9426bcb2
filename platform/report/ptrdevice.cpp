/*
 * Holds the QPrinter and turns its page layout and the kit's margins into a print area in device
 * units. The page loop in run ties three parties together: the owner decides and draws, the
 * surface supplies a painter for each page, and the RpPrinter carries that painter to the owner's
 * drawing calls.
 */
#include "platform/report/ptrdevice.h"

#include "platform/report/pagesurface.h"
#include "platform/report/reportowner.h"
#include "platform/report/rpprinter.h"

#include <QCoreApplication>
#include <QPageLayout>

#include <algorithm>

namespace report {

namespace {

constexpr int AnotherFollows = -1;
constexpr int MakePage = 1;

} // namespace

PtrDevice::PtrDevice() : printer_(QPrinter::HighResolution)
{
    restoreDeviceSettings();
}

bool PtrDevice::isValid() const
{
    return QCoreApplication::instance() && printer_.isValid();
}

bool PtrDevice::landscape() const
{
    return printer_.pageLayout().orientation() == QPageLayout::Landscape;
}

void PtrDevice::setLandscape(bool landscape)
{
    printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PtrDevice::setLeftMargin(int units) { left = std::max(0, units); }
void PtrDevice::setRightMargin(int units) { right = std::max(0, units); }
void PtrDevice::setTopMargin(int units) { top = std::max(0, units); }
void PtrDevice::setBottomMargin(int units) { bottom = std::max(0, units); }

QSize PtrDevice::paperSize() const
{
    // The orientation is already applied: Letter paper gives 816 x 1056 dots in portrait, 1056 x
    // 816 in landscape.
    return printer_.pageLayout().fullRectPixels(DotsPerInch).size();
}

int PtrDevice::printAreaWidth() const
{
    // Letter portrait with the default margins leaves 816 - 72 - 72 = 672; margins wider than the
    // paper leave 0.
    return std::max(0, paperSize().width() - left - right);
}

int PtrDevice::printAreaLength() const
{
    return std::max(0, paperSize().height() - top - bottom);
}

// With no printer margins the painter's origin is the paper's corner, so the kit's own margins,
// added by RpPrinter::placed(), count once.
void PtrDevice::restoreDeviceSettings()
{
    printer_.setResolution(DotsPerInch);
    printer_.setFullPage(true);
    printer_.setPageMargins(QMarginsF(0, 0, 0, 0));
}

int PtrDevice::run(ReportOwner &owner, RpPrinter &printer, PageSurface &surface, int startValue)
{
    owner.PRINTSTART(startValue);
    int made = 0;
    for (int number = 1; number <= MaxPages; ++number) {
        // A refusal of page 1 makes a document of no pages; PRINTEND is still called.
        if (owner.PRINTSETPAGE(number, MakePage) != MakePage)
            break;
        QPainter *painter = surface.beginPage(number);
        if (!painter)
            break;
        printer.startPage(painter);
        owner.PRINTPAGEHEADER(printer);
        const int answer = owner.PRINTPAGEBODY(printer);
        // The RpPrinter lets go of the painter before the surface may end it.
        printer.finishPage();
        surface.endPage();
        ++made;
        if (answer != AnotherFollows) // -2, and any answer the kit does not know, ends it
            break;
    }
    owner.PRINTEND();
    return made;
}

} // namespace report
