/*
 * Turns a list of image files into numbered contact sheets. CONTACTSHEET reads its options by
 * position, gets the grid from contactSheetLayout, and then builds and saves one sheet before it
 * starts the next. framedThumbnail makes the content of each cell, and a null result leaves that
 * cell showing the background. The layout arithmetic stands apart from the drawing because the
 * options dialog uses it too, to refuse sizes that give no grid.
 */
#include "operations/contactsheet.h"

#include "engine/imagefiles.h"
#include "engine/pixelroutines.h"
#include "operations/plainfilename.h"
#include "foundation/messages.h"
#include "operations/waitcursor.h"
#include "operations/writefailure.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/imaging/ops/overlay.h"
#include "platform/system/lasterror.h"

#include <algorithm>
#include <optional>

namespace {

using namespace ContactSheetOption;

struct Rgb {
    uint8_t red, green, blue;
};

// The three channels must lie side by side in the options, red first: BackRed is place 9, so green
// and blue are read from 10 and 11. Clamping before the cast matters, as 300 would otherwise wrap
// to 44 instead of becoming 255.
Rgb colourAt(const rt::Value &options, int first)
{
    auto byte = [&](int i) { return uint8_t(std::clamp<long long>(options.at(i).toInt(), 0, 255)); };
    return {byte(first), byte(first + 1), byte(first + 2)};
}

// Sizes far beyond any sheet are cut, so the cell arithmetic cannot overflow.
int intAt(const rt::Value &options, int i)
{
    constexpr long long limit = 1 << 24;
    return int(std::clamp<long long>(options.at(i).toInt(), -limit, limit));
}

// The framed thumbnail of one file (thumb width x height), or a null image when the file cannot
// be read or a buffer cannot be made.
img::RgbImage framedThumbnail(const QString &path, const ContactSheetLayout &layout, int border, Rgb thumbColour,
                              Rgb borderColour)
{
    int width = 0;
    int height = 0;
    QString error;
    img::RgbImage picture = CREATERGBFROMFILE(path, width, height, error);
    if (picture.isNull())
        return {};
    int fitWidth = 0;
    int fitHeight = 0;
    // When CALCNEWDIMS returns false the picture keeps its own size and goes on unscaled.
    if (CALCNEWDIMS(width, height, layout.pictureWidth, layout.pictureHeight, fitWidth, fitHeight)) {
        // A very thin picture still keeps one pixel across.
        picture = img::ISDecimateRGB(picture, std::max(fitWidth, 1), std::max(fitHeight, 1));
        if (picture.isNull())
            return {};
    }
    // The area always has the full picture size, so thumbnails of any shape fill the same space.
    // An 80 x 60 picture in an 80 x 80 area is placed at (0, 10), with the thumbnail colour above
    // and below it.
    img::RgbImage area = img::RgbImage::create(layout.pictureWidth, layout.pictureHeight);
    if (area.isNull() || !FILLRGBSOLIDRECT(area, area.width(), area.height(), 1, 1, area.width(), area.height(),
                                           thumbColour.red, thumbColour.green, thumbColour.blue))
        return {};
    if (!img::ISOverlayRGB(area, picture, (area.width() - picture.width()) / 2, (area.height() - picture.height()) / 2,
                           1.0))
        return {};
    if (border <= 0)
        return area;
    return ADDBORDER2RGB(area, area.width(), area.height(), border, border, border, border, borderColour.red,
                         borderColour.green, borderColour.blue);
}

} // namespace

QPoint ContactSheetLayout::cellOrigin(int column, int row) const
{
    // With a left margin of 10, cells 80 wide and spacing 10, column 1 starts at 10 and column 3
    // at 10 + 2 x 90 = 190.
    return {leftMargin + (column - 1) * (cellWidth + horSpacing), topMargin + (row - 1) * (cellHeight + verSpacing)};
}

int ContactSheetLayout::sheetCount(int files) const
{
    const int cells = cellsPerSheet();
    if (cells <= 0 || files <= 0)
        return 0;
    // Rounds up, so a partly filled last sheet is counted: 36 files at 35 cells per sheet need 1 +
    // 1 = 2 sheets.
    return files / cells + (files % cells != 0 ? 1 : 0);
}

ContactSheetLayout contactSheetLayout(int sheetWidth, int sheetHeight, int thumbWidth, int thumbHeight,
                                      int horSpacing, int verSpacing, int border)
{
    ContactSheetLayout l;
    l.horSpacing = horSpacing;
    l.verSpacing = verSpacing;
    l.cellWidth = thumbWidth + 2 * border;
    l.cellHeight = thumbHeight + 2 * border;
    // The border is taken out of the thumbnail size: a thumbnail of 80 with a border of 5 leaves
    // 70 for the picture.
    l.pictureWidth = thumbWidth - 2 * border;
    l.pictureHeight = thumbHeight - 2 * border;
    // The tests keep the division away from zero and negative steps. A failed test leaves the
    // count at 0, which usable() reports as no grid.
    if (l.cellWidth + horSpacing > 0 && sheetWidth > 0)
        l.columns = sheetWidth / (l.cellWidth + horSpacing);
    if (l.cellHeight + verSpacing > 0 && sheetHeight > 0)
        l.rows = sheetHeight / (l.cellHeight + verSpacing);
    // What the cells and the gaps between them leave over is split evenly to centre the grid. A
    // 640 x 480 sheet with 80 x 80 thumbnails, spacing 10 and no border gets 640 / 90 = 7 columns
    // and a left margin of (640 - 560 - 60) / 2 = 10, and 5 rows with a top margin of 20.
    if (l.columns > 0)
        l.leftMargin = (sheetWidth - l.columns * l.cellWidth - (l.columns - 1) * horSpacing) / 2;
    if (l.rows > 0)
        l.topMargin = (sheetHeight - l.rows * l.cellHeight - (l.rows - 1) * verSpacing) / 2;
    return l;
}

ContactSheetLayout contactSheetLayout(const rt::Value &options)
{
    return contactSheetLayout(intAt(options, SheetWidth), intAt(options, SheetHeight), intAt(options, ThumbWidth),
                              intAt(options, ThumbHeight), intAt(options, HorSpacing), intAt(options, VerSpacing),
                              intAt(options, Border));
}

QString contactSheetFileName(const QString &folder, const QString &prefix, int sheet, int format)
{
    // The parts are joined as they stand, so folder must already end with a separator; the options
    // dialog adds one.
    return folder + prefix + QString::number(sheet) + QLatin1Char('.') + RETURNPROPEREXT(format);
}

bool CONTACTSHEET(const QStringList &files, const rt::Value &options)
{
    const ContactSheetLayout layout = contactSheetLayout(options);
    const QString prefix = options.at(Prefix).toString();
    // Negative spacing needs its own test because it can still give a usable grid, but one whose
    // cells overlap.
    if (!layout.usable() || layout.horSpacing < 0 || layout.verSpacing < 0 || !isPlainFileName(prefix))
        return false;
    const int sheetWidth = intAt(options, SheetWidth);
    const int sheetHeight = intAt(options, SheetHeight);
    const int format = intAt(options, Format);
    const int border = std::max(intAt(options, Border), 0);
    const QString folder = options.at(Folder).toString();
    const Rgb back = colourAt(options, BackRed);
    const Rgb borderColour = colourAt(options, BorderRed);
    const Rgb thumbColour = colourAt(options, ThumbRed);

    // Held in an optional so that the wait cursor object can be destroyed before the error box
    // opens, not only on return.
    std::optional<WaitCursor> wait;
    wait.emplace();
    bool placed = false;
    const int count = int(files.size());
    const int sheets = layout.sheetCount(count);
    for (int s = 1; s <= sheets; ++s) {
        img::RgbImage sheet = img::RgbImage::create(sheetWidth, sheetHeight);
        if (sheet.isNull())
            continue;
        if (FILLRGBSOLIDRECT(sheet, sheetWidth, sheetHeight, 1, 1, sheetWidth, sheetHeight, back.red, back.green,
                             back.blue)) {
            for (int r = 1; r <= layout.rows; ++r) {
                for (int c = 1; c <= layout.columns; ++c) {
                    // The file number follows from the cell position, so an unreadable file leaves
                    // a gap and does not shift the later ones. With 7 columns and 35 cells, row 1,
                    // column 3 of sheet 2 is file 35 + 0 + 3 = 38, at list index 37.
                    const int file = (s - 1) * layout.cellsPerSheet() + (r - 1) * layout.columns + c;
                    if (file > count)
                        continue;
                    const img::RgbImage thumb =
                        framedThumbnail(files.at(file - 1), layout, border, thumbColour, borderColour);
                    const QPoint at = layout.cellOrigin(c, r);
                    if (!thumb.isNull() && img::ISOverlayRGB(sheet, thumb, at.x(), at.y(), 1.0))
                        placed = true;
                }
            }
        }
        const QString path = contactSheetFileName(folder, prefix, s, format);
        // Both error records are cleared just before saving, so that an error left by an earlier
        // step, such as an unreadable picture, is not taken for the cause of a failed write.
        sys::setLastError(0);
        img::ISClearLastError();
        if (!SAVERGB2FILE(sheet, sheetWidth, sheetHeight, path, format, 100, 0, 0.0, 256)) {
            // The next sheets would fail alike (a full disk, a read-only folder): one message, then stop.
            wait.reset();
            ERRORMSG(nullptr, writeFailureMessage(path));
            return false;
        }
    }
    // Sheets are saved even when none of their files could be read. If that holds for the whole
    // run, the result is false although no message was shown.
    return placed;
}

// Converts each entry to a path and hands over to the list version. An empty array needs no sheets
// and so gives false.
bool CONTACTSHEET(const rt::Value &files, const rt::Value &options)
{
    QStringList paths;
    for (qsizetype i = 0; i < files.size(); ++i)
        paths << files.at(i).toString();
    return CONTACTSHEET(paths, options);
}
