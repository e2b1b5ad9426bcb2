// Cutting one picture into rows x columns of tiles and writing each tile as an image file,
// optionally followed by the split table (splittable.h).
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QString>

#include <vector>

// One tile: its pixels and where it lies in the source (x and y are 1-based).
struct SplitTile {
    img::RgbImage image;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Indexed column first, then row: tiles[column][row]. Empty: no tiles were made.
using TileSet = std::vector<std::vector<SplitTile>>;

// Cuts source (width x height) into columns x rows tiles: every tile is width div columns
// wide, the last column takes the remainder; heights alike. Empty when columns x rows is 1 or
// less, when a tile would be less than one pixel across or down, or when memory is short.
// The source is only read.
TileSet SPLIT(const img::RgbImage &source, int width, int height, int columns, int rows);

// The file of the tile in row and column (1-based, written with two digits each): the name
// with "_RRCC" put before the extension of its file part, or "RRCC" appended when the file
// part has no extension. D:\out\photo.jpg, row 1, column 12 gives D:\out\photo_0112.jpg.
QString GETPARTIALNAME(const QString &name, int row, int column);

// The error shown when there is no source picture or the tiles cannot be allocated.
QString splitMemoryMessage();
// The error shown when the picture has fewer pixels across than columns or down than rows.
QString splitTooSmallMessage(int width, int height, int columns, int rows);

// Splits the picture and writes the tiles as GETPARTIALNAME(baseName, row, column) in the
// format; with createTable the split table follows (tableTarget 1 HTML page, 2 text file,
// 3 clipboard). The picture is image when it is given (it stays the caller's), else the file
// at path. false after an error box when there is no picture or no tiles, and when a tile or the
// table file cannot be written (writefailure.h; the split stops there); true once every
// tile and the table are written.
bool SPLITIMAGE(const QString &path, int columns, int rows, const QString &baseName, int format, bool createTable,
                int tableTarget, const QString &tableFileName, const QString &altText, const QString &folder,
                const img::RgbImage *image, int width, int height, int jpegQuality, int progressive);
