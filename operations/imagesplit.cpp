/*
 * Cuts a picture into a grid of tiles and saves each one under a numbered name. SPLITIMAGE picks
 * the source, either the caller's picture or one loaded from the path, and has SPLIT copy it into
 * tiles held in memory. It then saves the tiles one by one, filling a table of names and sizes
 * that can be written out at the end. The first failure shows an error box and ends the run, and
 * tiles already written stay on the disk.
 */
#include "operations/imagesplit.h"

#include "engine/imagefiles.h"
#include "foundation/messages.h"
#include "operations/splittable.h"
#include "operations/waitcursor.h"
#include "operations/writefailure.h"
#include "platform/imaging/lasterror.h"
#include "platform/system/lasterror.h"
#include "platform/system/paths.h"


#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Pads to at least two digits but never cuts: 7 gives "07", 100 gives "100".
QString twoDigits(int n)
{
    QString text = QString::number(n);
    if (text.size() < 2)
        text.prepend(QLatin1Char('0'));
    return text;
}

} // namespace

TileSet SPLIT(const img::RgbImage &source, int width, int height, int columns, int rows)
{
    // The product is taken in 64 bits so that large counts cannot overflow. The separate tests are
    // still needed: -1 x -2 gives 2 and would pass the first one.
    if (int64_t(columns) * rows <= 1 || columns < 1 || rows < 1)
        return {};
    if (source.isNull() || source.width() != width || source.height() != height)
        return {};
    const int w = width / columns;
    const int h = height / rows;
    if (w < 1 || h < 1)
        return {};

    // All tiles are allocated before any pixel is copied, so a shortage of memory shows up early
    // and no partial set is returned.
    TileSet tiles(static_cast<size_t>(columns), std::vector<SplitTile>(static_cast<size_t>(rows)));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            SplitTile &tile = tiles[size_t(c)][size_t(r)];
            tile.x = c * w + 1;
            tile.y = r * h + 1;
            // The last column takes what the division left over. A width of 100 in 3 columns gives
            // w = 33, tiles starting at x = 1, 34 and 67, and widths 33, 33 and 34.
            tile.width = c == columns - 1 ? width - (columns - 1) * w : w;
            tile.height = r == rows - 1 ? height - (rows - 1) * h : h;
            tile.image = img::RgbImage::create(tile.width, tile.height);
            if (tile.image.isNull())
                return {};
        }
    }
    for (auto &column : tiles) {
        for (SplitTile &tile : column) {
            for (int line = 0; line < tile.height; ++line) {
                // x and y count from 1, pixel positions from 0, hence the two subtractions.
                const uint8_t *from = source.pixel(tile.x - 1, tile.y - 1 + line);
                std::memcpy(tile.image.row(line), from, tile.image.rowBytes());
            }
        }
    }
    return tiles;
}

QString GETPARTIALNAME(const QString &name, int row, int column)
{
    const QString numbers = twoDigits(row) + twoDigits(column);
    // Only a point in the file part starts an extension; one in a folder name does not.
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    // For D:\my.pics\photo the last point lies before the last separator, so row 1, column 2 gives
    // D:\my.pics\photo0102.
    if (dot > sys::lastSeparator(name))
        return name.left(dot) + QLatin1Char('_') + numbers + name.mid(dot);
    return name + numbers;
}

QString splitMemoryMessage()
{
    return QStringLiteral("Unsufficient system memory to complete the operation");
}

QString splitTooSmallMessage(int width, int height, int columns, int rows)
{
    return QStringLiteral("The image (%1 x %2 pixels) is too small to be split in %3 rows and %4 columns")
        .arg(width)
        .arg(height)
        .arg(rows)
        .arg(columns);
}

bool SPLITIMAGE(const QString &path, int columns, int rows, const QString &baseName, int format, bool createTable,
                int tableTarget, const QString &tableFileName, const QString &altText, const QString &folder,
                const img::RgbImage *image, int width, int height, int jpegQuality, int progressive)
{
    // The split runs inside the dialog's OK; the pointer shows it is busy, but not over a message.
    std::optional<WaitCursor> wait;
    wait.emplace();
    // Indexed row first, unlike TileSet. Negative counts are raised to 0 because converted to
    // size_t they would become huge; SPLIT rejects them later.
    SplitTable table(size_t(std::max(rows, 0)), std::vector<SplitCell>(size_t(std::max(columns, 0))));

    // The caller's picture is only read, so it is split in place of a copy.
    img::RgbImage loaded;
    const img::RgbImage *source = nullptr;
    int sourceWidth = width;
    int sourceHeight = height;
    if (image && !image->isNull()) {
        // A given picture whose size differs from width and height leaves no source; the file is
        // not tried in its place.
        if (image->width() == width && image->height() == height)
            source = image;
    } else {
        QString error;
        loaded = CREATERGBFROMFILE(path, sourceWidth, sourceHeight, error);
        if (!loaded.isNull())
            source = &loaded;
    }
    if (!source) {
        wait.reset();
        ERRORMSG(nullptr, splitMemoryMessage());
        return false;
    }
    // Tested here, once the real size is known, because SPLIT would only return an empty set,
    // which is reported as lack of memory. 8 pixels in 10 columns is such a case.
    if (columns >= 1 && rows >= 1 && (sourceWidth < columns || sourceHeight < rows)) {
        wait.reset();
        ERRORMSG(nullptr, splitTooSmallMessage(sourceWidth, sourceHeight, columns, rows));
        return false;
    }

    TileSet tiles = SPLIT(*source, sourceWidth, sourceHeight, columns, rows);
    // Frees the loaded picture before the saving starts, since the tiles hold their own pixels.
    // From here on source must not be read, as it may point to loaded.
    loaded = img::RgbImage();
    if (tiles.empty()) {
        wait.reset();
        ERRORMSG(nullptr, splitMemoryMessage());
        return false;
    }

    for (size_t c = 0; c < tiles.size(); ++c) {
        for (size_t r = 0; r < tiles[c].size(); ++r) {
            SplitTile &tile = tiles[c][r];
            const QString tilePath = GETPARTIALNAME(baseName, int(r) + 1, int(c) + 1);
            // Clears what earlier calls left in both error records, so that anything found there
            // after a failure stems from this save.
            sys::setLastError(0);
            img::ISClearLastError();
            if (!SAVERGB2FILE(tile.image, tile.width, tile.height, tilePath, format, jpegQuality, progressive, 0.0,
                              256)) {
                // A tile that is not on the disk must not pass for a finished split.
                wait.reset();
                ERRORMSG(nullptr, writeFailureMessage(tilePath));
                return false;
            }
            // Each tile's pixels are released once saved, so memory use falls as the loop goes on.
            tile.image = img::RgbImage();
            table[r][c] = SplitCell{tilePath, tile.width, tile.height, altText};
        }
    }
    if (createTable) {
        QString failed;
        sys::setLastError(0);
        img::ISClearLastError();
        if (!CREATESPLITTABLE(table, folder, tableFileName, tableTarget, &failed)) {
            wait.reset();
            ERRORMSG(nullptr, writeFailureMessage(failed));
            return false;
        }
    }
    return true;
}

