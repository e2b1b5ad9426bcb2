// The page calls the device makes on the report owner, and how their answers end a document.
#include "testreport.h"

#include "platform/report/previewpresenter.h"
#include "platform/report/ptrdevice.h"
#include "platform/report/rpprinter.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

using namespace reporttest;
using report::RpPrinter;

namespace {

// A preview that shows nothing: the pages are made before it is asked to present them.
class SilentPreview : public report::PreviewPresenter {
public:
    // The page painter is left uncalled, so every call a report records under this preview was
    // made by PRINTPREVIEW itself.
    void present(QWidget *, const QString &, QPrinter &, const report::PaintPages &) override { ++shown; }
    int shown = 0;
};

void runPreview(RpPrinter &printer)
{
    // The presenter is declared before the scope that installs it, so it outlives the scope.
    // PRINTPREVIEW has to run while both are alive.
    SilentPreview preview;
    report::ScopedPreviewPresenter scope(&preview);
    EXPECT_TRUE(printer.PRINTPREVIEW("Preview", "PRINT.PRN", "Preview", "Preveiw", true, false, false));
    EXPECT_EQ(preview.shown, 1);
}

// Runs report as a preview (no file, no dialog) and returns what it was asked.
QStringList previewCalls(TestReport &report)
{
    RpPrinter printer(nullptr, &report);
    runPreview(printer);
    return report.calls;
}

// For start 0 and one page this gives START 0, SETPAGE 1 1, HEADER 1 row 0, BODY 1, END.
QStringList expectedCalls(int start, int pages)
{
    QStringList calls{QStringLiteral("START %1").arg(start)};
    for (int page = 1; page <= pages; ++page)
        calls << QStringLiteral("SETPAGE %1 1").arg(page) << QStringLiteral("HEADER %1 row 0").arg(page)
              << QStringLiteral("BODY %1").arg(page);
    calls << "END";
    return calls;
}

} // namespace

TEST(PageProtocol, AnotherPageFollowsUntilTheBodyAnswersThatTheDocumentEnds)
{
    for (int pages : {1, 2, 5}) {
        SCOPED_TRACE(pages);
        TestReport report(pages);
        // Each header also sees the current row back at 0, though the body before left it at 45.
        EXPECT_EQ(previewCalls(report), expectedCalls(0, pages));
    }
}

TEST(PageProtocol, APrintRunStartsWithOneAndMakesTheSameCalls)
{
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir dir;
    TestReport report(2);
    RpPrinter printer(nullptr, &report);
    PdfAnswerer answerer(dir.filePath("out.pdf"));
    gui::ScopedAnswerer scope(&answerer);
    // One prepared answer is enough, as the dialog is asked once for the whole run.
    answerer.printAnswers = {true};
    ASSERT_TRUE(printer.PRINT("Print", "PRINT.PRN", "Print", "Printing...", true, false, false));
    // Only the START value differs: 1 for a print, 0 for a preview.
    EXPECT_EQ(report.calls, expectedCalls(1, 2));
}

TEST(PageProtocol, AnswersThatEndTheDocumentEarly)
{
    struct Case {
        const char *name;
        std::function<int(int, int)> setPage;
        std::function<int(int)> body;
        int pagesMade;
    };
    // A refusal in set-page comes before the body, so refusing page 3 leaves two pages made and
    // refusing page 1 leaves none. An unknown answer from the body comes after the page was drawn,
    // so page 2 still counts.
    const Case cases[] = {
        {"set-page refuses page 3", [](int page, int second) { return page == 3 ? 0 : second; }, nullptr, 2},
        {"set-page refuses page 1", [](int, int) { return -1; }, nullptr, 0},
        {"body answers an unknown 0 on page 2", nullptr, [](int page) { return page == 2 ? 0 : -1; }, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Ten pages are more than any case reaches, so the early answer and not the report's own
        // last page ends the run.
        TestReport report(10);
        report.setPageAnswer = c.setPage;
        report.bodyAnswer = c.body;
        const QStringList calls = previewCalls(report);
        EXPECT_EQ(report.bodies, c.pagesMade);
        // START and END enclose the document even when no page was made.
        EXPECT_EQ(calls.first(), "START 0");
        EXPECT_EQ(calls.last(), "END");
    }
}

TEST(PageProtocol, AReportThatNeverEndsIsStoppedAtThePageLimit)
{
    TestReport report(0);
    // The answer function takes over from the page count, so the 0 passed above never ends the
    // document. Only the device's limit does.
    report.bodyAnswer = [](int) { return -1; };
    const QStringList calls = previewCalls(report);
    EXPECT_EQ(report.bodies, report::PtrDevice::MaxPages);
    EXPECT_EQ(calls.last(), "END");
}

TEST(PageProtocol, DeviceContextOutsideThePageCallsDrawsNothing)
{
    TestReport report(1);
    RpPrinter printer(nullptr, &report);
    EXPECT_FALSE(printer.DEVICECONTEXT().isActive());
    // No painter is active yet, so these calls must do nothing. The preview after them shows that
    // the printer is still usable and that the picture finds an active context inside the body.
    printer.TEXTOUT(0, 0, "nowhere");
    printer.DRAWRECTANGLE(0, 0, 10, 10);
    runPreview(printer);
    EXPECT_TRUE(report.pictureDrawn);
    EXPECT_FALSE(printer.DEVICECONTEXT().isActive());
}
