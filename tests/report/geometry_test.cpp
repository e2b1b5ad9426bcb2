// Margins, print-area sizes, orientation and unit of measure, all in device units.
#include "testreport.h"

#include "platform/report/ptrdevice.h"
#include "platform/report/rpprinter.h"

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>

using namespace reporttest;
using report::PtrDevice;
using report::RpPrinter;

namespace {

// The default paper in device units, portrait.
QSize paper()
{
    // Expected sizes come from a fresh QPrinter instead of fixed numbers, so the tests follow
    // whatever default paper the machine has.
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Portrait);
    return printer.pageLayout().fullRectPixels(PtrDevice::DotsPerInch).size();
}

} // namespace

TEST(Geometry, StartsWithDeviceUnitsPortraitAndTheDefaultMargins)
{
    TestReport report(1);
    RpPrinter printer(nullptr, &report);
    EXPECT_EQ(printer.UNITOFMEASURE(), 5);
    EXPECT_FALSE(printer.LANDSCAPE());
    EXPECT_EQ(printer.LEFTMARGIN(), PtrDevice::DefaultMargin);
    EXPECT_EQ(printer.TOPMARGIN(), PtrDevice::DefaultMargin);
    // The default margin is taken off twice, once for each side.
    EXPECT_EQ(printer.PRINTAREAWIDTH(), paper().width() - 2 * PtrDevice::DefaultMargin);
    EXPECT_EQ(printer.PRINTAREALENGTH(), paper().height() - 2 * PtrDevice::DefaultMargin);
    EXPECT_EQ(printer.PROW(), 0);
}

TEST(Geometry, PrintAreaIsThePaperInsideTheMargins)
{
    const QSize p = paper();
    struct Case {
        bool landscape;
        int left, right, top, bottom;
        int width, length;
        int keptLeft, keptTop;
    };
    // Margins stay with their side of the sheet when it is turned: in landscape, left and right
    // still take 10 + 10, now from the longer edge. In the last case the margins exceed the paper
    // by 10 and 25, and the area stops at 0 instead of going negative, while the margins
    // themselves read back as they were set.
    const Case cases[] = {
        {false, 0, 0, 0, 0, p.width(), p.height(), 0, 0},
        {false, 10, 10, 20, 25, p.width() - 20, p.height() - 45, 10, 20},
        {true, 10, 10, 20, 25, p.height() - 20, p.width() - 45, 10, 20},
        {false, -5, 10, -1, 25, p.width() - 10, p.height() - 25, 0, 0},       // negative margins count as 0
        {false, p.width(), 10, p.height(), 25, 0, 0, p.width(), p.height()}, // nothing left to print on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.landscape << " " << c.left << " " << c.right << " " << c.top << " " << c.bottom);
        // A new printer for each case keeps the margins of one from leaking into the next.
        TestReport report(1);
        RpPrinter printer(nullptr, &report);
        printer.setLANDSCAPE(c.landscape);
        printer.setLEFTMARGIN(c.left);
        printer.setRIGHTMARGIN(c.right);
        printer.setTOPMARGIN(c.top);
        printer.setBOTTOMMARGIN(c.bottom);
        EXPECT_EQ(printer.LANDSCAPE(), c.landscape);
        EXPECT_EQ(printer.LEFTMARGIN(), c.keptLeft);
        EXPECT_EQ(printer.TOPMARGIN(), c.keptTop);
        EXPECT_EQ(printer.PRINTAREAWIDTH(), c.width);
        EXPECT_EQ(printer.PRINTAREALENGTH(), c.length);
    }
}

TEST(Geometry, LandscapeCanBeTurnedBack)
{
    TestReport report(1);
    RpPrinter printer(nullptr, &report);
    const int width = printer.PRINTAREAWIDTH();
    printer.setLANDSCAPE(true);
    // This relies on the default paper not being square.
    EXPECT_NE(printer.PRINTAREAWIDTH(), width);
    printer.setLANDSCAPE(false);
    EXPECT_EQ(printer.PRINTAREAWIDTH(), width);
}

TEST(Geometry, OnlyDeviceUnitsAreAUnitOfMeasure)
{
    TestReport report(1);
    RpPrinter printer(nullptr, &report);
    // Each of these values is ignored without an error, including 0 and a negative one. The valid
    // 5 is left out because it would prove nothing.
    for (int unit : {0, 1, 3, 6, -5}) {
        printer.setUNITOFMEASURE(unit);
        EXPECT_EQ(printer.UNITOFMEASURE(), RpPrinter::DeviceUnits) << unit;
    }
}
