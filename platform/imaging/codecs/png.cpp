/*
 * Reads and writes PNG through libpng, whose errors jump back by longjmp instead of returning. The
 * three reading entry points fill a ReadJob and pass it to read(), which owns the libpng
 * structures and the jump target, while runRead() does the decoding. Buffers live in the job so
 * that they outlast a jump. Rows arrive as 8-bit RGBA whatever the file holds, are blended on
 * white, and go either straight into the picture or into a shrinker for thumbnails. The writer
 * sets its own jump target and sends 8-bit RGB rows.
 */
#include "platform/imaging/codecs/png.h"

#include "platform/imaging/codecs/rowshrink.h"
#include "platform/imaging/lasterror.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace img {

namespace {

constexpr png_alloc_size_t maxChunkBytes = png_alloc_size_t(8) << 20;

// The library's own blocks (rows, chunk buffers) stay below this: a chunk length field alone
// must never decide an allocation. A refused text chunk is skipped, other refusals fail the read.
constexpr png_alloc_size_t maxLibraryBlock = png_alloc_size_t(64) << 20;

// A null result is reported by libpng as being out of memory. Blocks come from malloc, so
// boundedFree must stay its partner.
png_voidp boundedMalloc(png_structp, png_alloc_size_t size)
{
    return size <= maxLibraryBlock ? std::malloc(size) : nullptr;
}

void boundedFree(png_structp, png_voidp block)
{
    std::free(block);
}

// Must not return, as libpng cannot continue after an error. The jump lands at the setjmp of
// read() or ISWriteRGBToPNG, and the message is dropped.
void errorFn(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Keeps libpng from printing its warnings to stderr.
void warningFn(png_structp, png_const_charp) {}

// libpng expects exactly n bytes and has no short-read result, so a shortfall has to be raised as
// an error.
void readFn(png_structp png, png_bytep out, png_size_t n)
{
    auto *source = static_cast<Source *>(png_get_io_ptr(png));
    if (source->read(out, n) != n)
        png_error(png, "truncated");
}

// State of one read. It belongs to the caller of read(), so its vectors and shrinkers are still
// destroyed normally after a library error.
struct ReadJob {
    Source *source = nullptr;
    bool headerOnly = false;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int boxWidth = 0; // a thumbnail's box; 0: the whole picture
    int boxHeight = 0;
    RgbImage image;
    std::vector<uint8_t> rgbRow;
    std::optional<codec::RowShrinker> shrinker;
    std::optional<codec::BlockShrinker> blocks;
    // Kept here, not on the stack of the reading function, because a library error leaves that
    // stack without running destructors.
    std::vector<uint8_t> rows;
    // Start of each row inside rows, in the form png_read_image takes.
    std::vector<png_bytep> pointers;
    // What read() reports on failure. The default covers errors raised inside libpng; runRead
    // replaces it before its own refusals.
    int error = IS_ERR_BADPNG;
};

// Blends on white, with 127 added to round to nearest. Alpha 255 keeps the value, alpha 0 gives
// 255, and black at alpha 128 gives (255 * 127 + 127) / 255 = 127.
void composite(const uint8_t *rgba, uint8_t *out, int width)
{
    for (int x = 0; x < width; ++x, rgba += 4, out += 3) {
        const int a = rgba[3];
        for (int c = 0; c < 3; ++c)
            out[c] = uint8_t((rgba[c] * a + 255 * (255 - a) + 127) / 255);
    }
}

// Returns false with job.error set for its own refusals; a libpng error leaves through the jump in
// read() instead. Keep objects that need a destructor out of this frame and in the job.
bool runRead(png_structp png, png_infop info, ReadJob &job)
{
    png_set_read_fn(png, job.source, readFn);
    png_set_user_limits(png, uint32_t(maxImageSide), uint32_t(maxImageSide));
    // Text, profile and unknown chunks are read whole.
    png_set_chunk_malloc_max(png, maxChunkBytes);
    // Limits how many text, suggested-palette and unknown chunks are kept, as the byte limit above
    // applies to single chunks.
    png_set_chunk_cache_max(png, 1000);
    png_read_info(png, info);
    // Taken before the transformations below, so the depth and channels are those of the file.
    job.width = int(png_get_image_width(png, info));
    job.height = int(png_get_image_height(png, info));
    job.bitsPerPixel = png_get_bit_depth(png, info) * png_get_channels(png, info);
    if (job.headerOnly)
        return true;
    if (!RgbImage::sizeAllowed(job.width, job.height)) {
        job.error = IS_ERR_OUTOFMEMORY;
        return false;
    }
    // Deflate expands at most about 1032 to 1: a picture the data cannot hold is refused
    // before anything is allocated for it.
    const uint64_t packed = (uint64_t(job.width) * uint64_t(job.bitsPerPixel) + 7) / 8 * uint64_t(job.height);
    if (packed > (uint64_t(job.source->length()) + 64) * 1100) {
        job.error = IS_ERR_BADPNG;
        return false;
    }
    // Together these bring the colour types to four bytes a pixel: palettes, low-depth grey and
    // transparency are expanded, 16 bits scaled to 8, grey tripled, and opaque alpha added where
    // there is none. composite relies on that layout.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    const int factor = codec::shrinkFactor(job.width, job.height, job.boxWidth, job.boxHeight);
    // A thumbnail of an interlaced file takes each pass's own rows as they are stored and
    // adds their pixels into the reduced picture's sums, so it never holds the whole picture.
    const bool passRows = interlaced && factor > 1;
    // Must precede png_read_update_info. Without the interlace call libpng hands out each pass's
    // own narrow rows, which is what passRows wants; with it, an Adam7 file reports 7 passes over
    // full rows.
    const int passes = passRows ? 1 : png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row buffers are sized for four bytes a pixel, so a different row size must stop here
    // before libpng writes into them.
    if (png_get_rowbytes(png, info) != size_t(job.width) * 4) {
        job.error = IS_ERR_PNGINTERNAL;
        return false;
    }
    const size_t rowBytes = size_t(job.width) * 4;
    if (passRows) {
        codec::BlockShrinker &shrinker = job.blocks.emplace(job.width, job.height, factor);
        if (!shrinker.isValid()) {
            job.error = IS_ERR_OUTOFMEMORY;
            return false;
        }
        // One full-width row is enough, as no pass has more columns than the picture.
        job.rows.resize(rowBytes);
        job.rgbRow.resize(size_t(job.width) * 3);
        const auto w = png_uint_32(job.width), h = png_uint_32(job.height);
        for (int pass = 0; pass < PNG_INTERLACE_ADAM7_PASSES; ++pass) {
            const int cols = int(PNG_PASS_COLS(w, pass)), rows = int(PNG_PASS_ROWS(h, pass));
            if (cols == 0 || rows == 0)
                continue; // the library skips an empty pass too
            for (int r = 0; r < rows; ++r) {
                png_read_row(png, job.rows.data(), nullptr);
                composite(job.rows.data(), job.rgbRow.data(), cols);
                // Maps a pass row to its picture row. The first pass starts at 0 with a step of 8,
                // so its row 2 is picture row 16.
                const int y = int(PNG_PASS_START_ROW(pass)) + r * int(PNG_PASS_ROW_OFFSET(pass));
                shrinker.addPixels(int(PNG_PASS_START_COL(pass)), y, int(PNG_PASS_COL_OFFSET(pass)), cols,
                                   job.rgbRow.data());
            }
        }
        // Reads on to the end of the file, so damage after the pixels that libpng treats as an
        // error still fails the read.
        png_read_end(png, nullptr);
        job.image = shrinker.finish();
        if (job.image.isNull()) {
            job.error = IS_ERR_OUTOFMEMORY;
            return false;
        }
        return true;
    }
    // A thumbnail of a plain (not interlaced) file is shrunk as its rows come.
    if (passes == 1 && factor > 1) {
        codec::RowShrinker &shrinker = job.shrinker.emplace(job.width, job.height, factor);
        if (!shrinker.isValid()) {
            job.error = IS_ERR_OUTOFMEMORY;
            return false;
        }
        job.rows.resize(rowBytes);
        job.rgbRow.resize(size_t(job.width) * 3);
        // Rows come top to bottom, which keeps the rows of one band together as RowShrinker needs.
        for (int y = 0; y < job.height; ++y) {
            png_read_row(png, job.rows.data(), nullptr);
            composite(job.rows.data(), job.rgbRow.data(), job.width);
            shrinker.addRow(y, job.rgbRow.data());
        }
        png_read_end(png, nullptr);
        job.image = shrinker.finish();
        return true;
    }
    job.image = RgbImage::create(job.width, job.height);
    if (job.image.isNull()) {
        job.error = IS_ERR_OUTOFMEMORY;
        return false;
    }
    if (passes > 1) {
        // Interlaced passes revisit every row, so they need the whole picture at once.
        job.rows.resize(rowBytes * size_t(job.height));
        job.pointers.resize(size_t(job.height));
        for (int y = 0; y < job.height; ++y)
            job.pointers[size_t(y)] = job.rows.data() + size_t(y) * rowBytes;
        png_read_image(png, job.pointers.data());
        // Blending waits for the last pass, because until then the rows are incomplete.
        for (int y = 0; y < job.height; ++y)
            composite(job.pointers[size_t(y)], job.image.row(y), job.width);
    } else {
        job.rows.resize(rowBytes);
        for (int y = 0; y < job.height; ++y) {
            png_read_row(png, job.rows.data(), nullptr);
            composite(job.rows.data(), job.image.row(y), job.width);
        }
    }
    png_read_end(png, nullptr);
    return true;
}

// Runs one job and frees the libpng structures on success, refusal and library error alike.
bool read(ReadJob &job)
{
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, errorFn, warningFn, nullptr,
                                               boundedMalloc, boundedFree);
    if (!png) {
        ISSetLastError(IS_ERR_PNGINTERNAL);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        ISSetLastError(IS_ERR_PNGINTERNAL);
        return false;
    }
    // Set here because the frame holding the jump target must still be active while runRead works.
    // png and info are not changed afterwards, so they are valid after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        // Drops a partly decoded picture, so failure leaves none in the job.
        job.image = RgbImage();
        ISSetLastError(job.error);
        return false;
    }
    const bool ok = runRead(png, info, job);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        job.image = RgbImage();
        ISSetLastError(job.error);
    }
    return ok;
}

void writeFn(png_structp png, png_bytep data, png_size_t n)
{
    auto *dest = static_cast<Dest *>(png_get_io_ptr(png));
    if (!dest->write(data, n))
        png_error(png, "write failed");
}

// Deliberately empty: given a null flush function, libpng may use its default, which treats the io
// pointer as a FILE.
void flushFn(png_structp) {}

} // namespace

RgbImage ISReadPNGToRGB(Source &source)
{
    ReadJob job;
    job.source = &source;
    if (!read(job))
        return {};
    return std::move(job.image);
}

// trueWidth and trueHeight are set on success only.
RgbImage readPngToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight)
{
    ReadJob job;
    job.source = &source;
    job.boxWidth = boxWidth;
    job.boxHeight = boxHeight;
    if (!read(job))
        return {};
    trueWidth = job.width;
    trueHeight = job.height;
    return std::move(job.image);
}

bool ISGetPNGDims(Source &source, int &width, int &height, int &bitsPerPixel)
{
    ReadJob job;
    job.source = &source;
    job.headerOnly = true;
    if (!read(job))
        return false;
    width = job.width;
    height = job.height;
    bitsPerPixel = job.bitsPerPixel;
    return true;
}

bool ISWriteRGBToPNG(Dest &dest, const RgbImage &image, double)
{
    if (image.isNull() || !dest.isOpen()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, errorFn, warningFn);
    if (!png) {
        ISSetLastError(IS_ERR_PNGINTERNAL);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        ISSetLastError(IS_ERR_PNGINTERNAL);
        return false;
    }
    // Errors from here on, including a failed write, arrive at this point. Output already sent
    // stays in dest.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ISSetLastError(IS_ERR_FILEWRITE);
        return false;
    }
    png_set_write_fn(png, &dest, writeFn, flushFn);
    png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace img
