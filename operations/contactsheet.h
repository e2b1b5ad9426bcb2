// CONTACTSHEET lays the thumbnails of image files in a grid on numbered sheets of a fixed
// size and writes each sheet as an image file. Unreadable files leave empty cells; a sheet that
// cannot be written is reported in an error box and ends the run.
#pragma once

#include "platform/runtime/value.h"

#include <QPoint>
#include <QString>
#include <QStringList>

// Positions (0-based) in the 19 contact sheet options that CONTACTSHEETWIN hands back.
namespace ContactSheetOption {
enum : int {
    SheetWidth, SheetHeight, Format, Folder, Prefix, ThumbWidth, ThumbHeight, HorSpacing, VerSpacing,
    BackRed, BackGreen, BackBlue, Border, BorderRed, BorderGreen, BorderBlue, ThumbRed, ThumbGreen, ThumbBlue,
    Count
};
}

// Where the cells of a sheet lie.
struct ContactSheetLayout {
    int cellWidth = 0;  // thumbnail width + 2 x border
    int cellHeight = 0;
    int columns = 0;
    int rows = 0;
    int leftMargin = 0;
    int topMargin = 0;
    int pictureWidth = 0; // room for the picture inside its border
    int pictureHeight = 0;
    int horSpacing = 0;
    int verSpacing = 0;

    int cellsPerSheet() const { return columns * rows; }
    // The top-left corner of cell (column, row), both from 1, in pixels from 0.
    QPoint cellOrigin(int column, int row) const;
    // Sheets needed for files (0 when no cell fits).
    int sheetCount(int files) const;
    // A sheet can be made: a cell fits across and down, and the border leaves a picture area.
    bool usable() const { return columns > 0 && rows > 0 && pictureWidth > 0 && pictureHeight > 0; }
};

ContactSheetLayout contactSheetLayout(int sheetWidth, int sheetHeight, int thumbWidth, int thumbHeight,
                                      int horSpacing, int verSpacing, int border);
ContactSheetLayout contactSheetLayout(const rt::Value &options);

// folder + prefix + sheet number + "." + the format's extension.
QString contactSheetFileName(const QString &folder, const QString &prefix, int sheet, int format);

// Makes and writes the sheets for the files, in their order, row by row. true when at least one
// thumbnail was placed and every sheet was written; false after the error box
// (writeFailureMessage) when a sheet could not be written, the sheets before it staying. Nothing is made when no cell fits, when the border leaves no room for a
// picture or when the prefix holds a folder.
bool CONTACTSHEET(const rt::Value &files, const rt::Value &options);
bool CONTACTSHEET(const QStringList &files, const rt::Value &options);
