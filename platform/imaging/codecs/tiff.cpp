#include "platform/imaging/codecs/tiff.h"

#include "platform/imaging/codecs/rowshrink.h"
#include "platform/imaging/lasterror.h"
#include "platform/system/filenames.h"

#include <QFile>

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace img {

namespace {

// Messages stay with the handle: not printed, and not passed on to the process-wide handlers.
int silentHandler(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

// libtiff reads and writes through these procedures on a byte buffer: the source's span when
// reading, a growing vector when writing.
struct MemoryFile {
    const uint8_t *readData = nullptr;
    std::vector<uint8_t> *writeData = nullptr;
    uint64_t size = 0;
    uint64_t pos = 0;
};

tmsize_t readProc(thandle_t h, void *buf, tmsize_t n)
{
    auto *f = static_cast<MemoryFile *>(h);
    if (n <= 0 || f->pos >= f->size)
        return 0;
    const uint64_t count = std::min<uint64_t>(uint64_t(n), f->size - f->pos);
    const uint8_t *from = f->writeData ? f->writeData->data() : f->readData;
    std::memcpy(buf, from + f->pos, size_t(count));
    f->pos += count;
    return tmsize_t(count);
}

tmsize_t writeProc(thandle_t h, void *buf, tmsize_t n)
{
    auto *f = static_cast<MemoryFile *>(h);
    if (!f->writeData || n < 0)
        return -1;
    const uint64_t end = f->pos + uint64_t(n);
    if (end > f->writeData->size())
        f->writeData->resize(size_t(end));
    std::memcpy(f->writeData->data() + f->pos, buf, size_t(n));
    f->pos = end;
    f->size = std::max(f->size, end);
    return n;
}

toff_t seekProc(thandle_t h, toff_t off, int whence)
{
    auto *f = static_cast<MemoryFile *>(h);
    int64_t base = 0;
    if (whence == SEEK_CUR)
        base = int64_t(f->pos);
    else if (whence == SEEK_END)
        base = int64_t(f->size);
    const int64_t target = base + int64_t(off);
    if (target < 0 || (!f->writeData && uint64_t(target) > f->size))
        return toff_t(-1);
    f->pos = uint64_t(target);
    return f->pos;
}

int closeProc(thandle_t)
{
    return 0;
}

toff_t sizeProc(thandle_t h)
{
    return static_cast<MemoryFile *>(h)->size;
}

int mapProc(thandle_t, void **, toff_t *)
{
    return 0;
}

void unmapProc(thandle_t, void *, toff_t) {}

// The same procedures on an open file, for the header reader of a source that holds only the
// file's first bytes: libtiff then reads the directory wherever it lies, and nothing else.
tmsize_t fileReadProc(thandle_t h, void *buf, tmsize_t n)
{
    return n <= 0 ? 0 : tmsize_t(static_cast<QFile *>(h)->read(static_cast<char *>(buf), qint64(n)));
}

tmsize_t fileWriteProc(thandle_t, void *, tmsize_t)
{
    return -1;
}

toff_t fileSeekProc(thandle_t h, toff_t off, int whence)
{
    auto *file = static_cast<QFile *>(h);
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = file->pos();
    else if (whence == SEEK_END)
        base = file->size();
    const qint64 target = base + qint64(off);
    if (target < 0 || target > file->size() || !file->seek(target))
        return toff_t(-1);
    return toff_t(target);
}

toff_t fileSizeProc(thandle_t h)
{
    return toff_t(static_cast<QFile *>(h)->size());
}

struct TiffCloser {
    void operator()(TIFF *tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

TIFFOpenOptions *quietOptions()
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, silentHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, silentHandler, nullptr);
    // No single buffer beyond what the largest allowed picture could need, whatever a damaged
    // directory claims.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(maxImagePixels) * 8);
    return options;
}

TiffHandle openHandle(const char *mode, MemoryFile &file)
{
    TIFFOpenOptions *options = quietOptions();
    if (!options)
        return nullptr;
    TIFF *tif = TIFFClientOpenExt("image", mode, &file, readProc, writeProc, seekProc, closeProc, sizeProc,
                                  mapProc, unmapProc, options);
    TIFFOpenOptionsFree(options);
    return TiffHandle(tif);
}

TiffHandle openFileRead(QFile &file)
{
    TIFFOpenOptions *options = quietOptions();
    if (!options)
        return nullptr;
    TIFF *tif = TIFFClientOpenExt("image", "rm", &file, fileReadProc, fileWriteProc, fileSeekProc, closeProc,
                                  fileSizeProc, mapProc, unmapProc, options);
    TIFFOpenOptionsFree(options);
    return TiffHandle(tif);
}

TiffHandle openRead(Source &source, MemoryFile &file)
{
    file.readData = source.data();
    file.size = source.size();
    // "m": no memory mapping, we already hold the bytes.
    return openHandle("rm", file);
}

} // namespace

namespace {

// Shows a colour with alpha on white: associated alpha has the colour premultiplied already.
inline uint8_t onWhite(uint32_t colour, uint32_t alpha, bool associated)
{
    if (associated)
        return uint8_t(std::min<uint32_t>(255, colour + 255 - alpha));
    return uint8_t((colour * alpha + 255 * (255 - alpha) + 127) / 255);
}

// The layouts decoded row by row straight from the strips: every strip is then read and
// decompressed once, in order, and only one row is held beside the picture. Others go
// through libtiff's RGBA reader.
struct ScanlineLayout {
    uint16_t photometric = 0;
    uint16_t bits = 0;
    uint16_t samples = 0;
    int alphaSample = -1; // index of the alpha sample, -1 when there is none
    bool associated = false;
    uint16_t *palette[3] = {nullptr, nullptr, nullptr};
};

bool scanlineLayout(TIFF *tif, ScanlineLayout &l)
{
    uint16_t planar = PLANARCONFIG_CONTIG, orientation = ORIENTATION_TOPLEFT, compression = COMPRESSION_NONE;
    uint16_t format = SAMPLEFORMAT_UINT;
    if (TIFFIsTiled(tif) || !TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &l.photometric))
        return false;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &l.bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &l.samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    if (planar != PLANARCONFIG_CONTIG || orientation != ORIENTATION_TOPLEFT || format != SAMPLEFORMAT_UINT)
        return false;
    // JPEG and old-style JPEG strips have their own colour handling in the RGBA reader.
    if (compression == COMPRESSION_JPEG || compression == COMPRESSION_OJPEG)
        return false;
    uint16_t extraCount = 0;
    uint16_t *extra = nullptr;
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    int colourSamples = 0;
    switch (l.photometric) {
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_MINISWHITE:
        if (l.bits != 1 && l.bits != 2 && l.bits != 4 && l.bits != 8 && l.bits != 16)
            return false;
        colourSamples = 1;
        break;
    case PHOTOMETRIC_PALETTE:
        if ((l.bits != 1 && l.bits != 2 && l.bits != 4 && l.bits != 8) || l.samples != 1
            || !TIFFGetField(tif, TIFFTAG_COLORMAP, &l.palette[0], &l.palette[1], &l.palette[2]))
            return false;
        colourSamples = 1;
        break;
    case PHOTOMETRIC_RGB:
        if (l.bits != 8 && l.bits != 16)
            return false;
        colourSamples = 3;
        break;
    default:
        return false;
    }
    if (l.samples < colourSamples || (l.bits < 8 && l.samples != 1))
        return false;
    if (l.samples > colourSamples && extraCount > 0 && extra
        && (extra[0] == EXTRASAMPLE_ASSOCALPHA || extra[0] == EXTRASAMPLE_UNASSALPHA)) {
        l.alphaSample = colourSamples;
        l.associated = extra[0] == EXTRASAMPLE_ASSOCALPHA;
    }
    return true;
}

// Some codecs decode only whole strips (JBIG): libtiff then refuses every row on its own, and
// the RGBA reader, which reads whole strips, takes the file instead. Row 0 is read again later:
// libtiff restarts the strip for it.
bool firstRowDecodes(TIFF *tif)
{
    const tmsize_t lineBytes = TIFFScanlineSize(tif);
    if (lineBytes <= 0)
        return false;
    std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
    return TIFFReadScanline(tif, line.data(), 0, 0) >= 0;
}

// Into the whole picture, or through a shrinker (then image is null).
bool readScanlines(TIFF *tif, const ScanlineLayout &l, int width, int height, RgbImage *image,
                   codec::RowShrinker *shrinker)
{
    const tmsize_t lineBytes = TIFFScanlineSize(tif);
    std::vector<uint8_t> rgbRow(image ? 0 : size_t(width) * 3);
    const uint64_t needed = (uint64_t(width) * l.samples * l.bits + 7) / 8;
    if (lineBytes <= 0 || uint64_t(lineBytes) < needed)
        return false;
    // 8-bit RGB rows without other samples are the picture's own rows: decoded in place, or
    // handed to the shrinker as they are.
    if (l.photometric == PHOTOMETRIC_RGB && l.bits == 8 && l.samples == 3 && l.alphaSample < 0
        && uint64_t(lineBytes) == uint64_t(width) * 3) {
        for (int y = 0; y < height; ++y) {
            uint8_t *to = image ? image->row(y) : rgbRow.data();
            if (TIFFReadScanline(tif, to, uint32_t(y), 0) < 0)
                return false;
            if (shrinker)
                shrinker->addRow(y, to);
        }
        return true;
    }
    std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
    // Sample value at index i of the row, scaled to 8 bits.
    auto sample = [&](size_t i) -> uint32_t {
        switch (l.bits) {
        case 16: {
            uint16_t v;
            std::memcpy(&v, line.data() + i * 2, 2); // libtiff hands out native byte order
            return v >> 8;
        }
        case 8:
            return line[i];
        default: {
            const size_t bit = i * l.bits;
            const uint32_t raw = (line[bit / 8] >> (8 - l.bits - bit % 8)) & ((1u << l.bits) - 1);
            return l.photometric == PHOTOMETRIC_PALETTE ? raw : raw * 255 / ((1u << l.bits) - 1);
        }
        }
    };
    // Colour maps are 16-bit, though some writers store 8-bit values in them.
    int mapShift = 0;
    if (l.photometric == PHOTOMETRIC_PALETTE) {
        const size_t entries = size_t(1) << l.bits;
        bool wide = false;
        for (size_t i = 0; i < entries && !wide; ++i)
            wide = l.palette[0][i] > 255 || l.palette[1][i] > 255 || l.palette[2][i] > 255;
        mapShift = wide ? 8 : 0;
    }
    for (int y = 0; y < height; ++y) {
        if (TIFFReadScanline(tif, line.data(), uint32_t(y), 0) < 0)
            return false;
        uint8_t *const first = image ? image->row(y) : rgbRow.data();
        uint8_t *out = first;
        for (int x = 0; x < width; ++x, out += 3) {
            const size_t at = size_t(x) * l.samples;
            if (l.photometric == PHOTOMETRIC_RGB) {
                for (int c = 0; c < 3; ++c)
                    out[c] = uint8_t(sample(at + size_t(c)));
            } else if (l.photometric == PHOTOMETRIC_PALETTE) {
                const uint32_t index = sample(at);
                for (int c = 0; c < 3; ++c)
                    out[c] = uint8_t(l.palette[c][index] >> mapShift);
            } else {
                uint32_t grey = sample(at);
                if (l.photometric == PHOTOMETRIC_MINISWHITE)
                    grey = 255 - grey;
                std::memset(out, int(grey), 3);
            }
            if (l.alphaSample >= 0) {
                const uint32_t a = sample(at + size_t(l.alphaSample));
                if (a != 255)
                    for (int c = 0; c < 3; ++c)
                        out[c] = onWhite(out[c], a, l.associated);
            }
        }
        if (shrinker)
            shrinker->addRow(y, first);
    }
    return true;
}

// Everything else through libtiff's RGBA reader, in bands of whole strips or tile rows so
// that no strip or tile is decoded twice. Into the whole picture (bands of about 16 MiB), or
// through a shrinker (then image is null, and a band is one strip or one row of tiles).
bool readRgbaBands(TIFF *tif, uint32_t width, uint32_t height, RgbImage *image, codec::RowShrinker *shrinker)
{
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tif, message))
        return false;
    TIFFRGBAImage reader;
    // Stop at the first strip or tile that fails: going on would hand out its rows blank.
    if (!TIFFRGBAImageBegin(&reader, tif, 1, message))
        return false;
    uint32_t unit = 0;
    if (TIFFIsTiled(tif))
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &unit);
    else
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &unit);
    unit = std::clamp<uint32_t>(unit, 1, height);
    // As many whole units as fit a raster of about 16 MiB, and at least one.
    const uint32_t units =
        image ? std::max<uint32_t>(1, uint32_t((uint64_t(1) << 22) / (uint64_t(width) * unit))) : 1;
    const uint32_t band = uint32_t(std::min<uint64_t>(height, uint64_t(unit) * units));
    std::vector<uint32_t> raster(size_t(width) * band);
    std::vector<uint8_t> rgbRow(image ? 0 : size_t(width) * 3);
    reader.req_orientation = ORIENTATION_TOPLEFT;
    // The reader flips each band of a bottom-up file on its own: stored rows from the first on
    // land at the picture's bottom.
    const bool bottomUp = reader.orientation == ORIENTATION_BOTLEFT || reader.orientation == ORIENTATION_BOTRIGHT
                          || reader.orientation == ORIENTATION_LEFTBOT || reader.orientation == ORIENTATION_RIGHTBOT;
    bool ok = true;
    for (uint32_t done = 0; done < height && ok; done += band) {
        const uint32_t rows = std::min(band, height - done);
        const uint32_t top = bottomUp ? height - done - rows : done;
        reader.row_offset = int(done);
        reader.col_offset = 0;
        ok = TIFFRGBAImageGet(&reader, raster.data(), width, rows) != 0;
        for (uint32_t i = 0; i < rows && ok; ++i) {
            // A shrinker takes the rows of a bottom-up file from the bottom, in one direction.
            const uint32_t r = bottomUp && shrinker ? rows - 1 - i : i;
            const uint32_t *in = raster.data() + size_t(r) * width;
            uint8_t *const first = image ? image->row(int(top + r)) : rgbRow.data();
            uint8_t *out = first;
            for (uint32_t x = 0; x < width; ++x, out += 3) {
                const uint32_t p = in[x];
                const uint32_t a = TIFFGetA(p);
                if (a == 255) {
                    out[0] = uint8_t(TIFFGetR(p));
                    out[1] = uint8_t(TIFFGetG(p));
                    out[2] = uint8_t(TIFFGetB(p));
                } else {
                    // The library hands out colours premultiplied by alpha.
                    out[0] = onWhite(TIFFGetR(p), a, true);
                    out[1] = onWhite(TIFFGetG(p), a, true);
                    out[2] = onWhite(TIFFGetB(p), a, true);
                }
            }
            if (shrinker)
                shrinker->addRow(int(top + r), first);
        }
    }
    TIFFRGBAImageEnd(&reader);
    return ok;
}

// False when the stored strips or tiles cannot hold the picture even at their codec's best
// compression: a header that claims more than the data could carry is refused before the
// picture is allocated.
bool dataCanHold(TIFF *tif, uint32_t width, uint32_t height, uint64_t fileBytes)
{
    uint16_t compression = COMPRESSION_NONE, bits = 1, samples = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    uint64_t ratio = 0;
    switch (compression) {
    case COMPRESSION_NONE: ratio = 1; break;
    case COMPRESSION_PACKBITS: ratio = 64; break;   // two bytes give 128
    case COMPRESSION_LZW: ratio = 4096; break;      // a 12-bit code gives up to 4096 bytes
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: ratio = 1100; break;  // deflate's limit is about 1032
    default: return true; // other codecs: no simple bound
    }
    const uint32_t count = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    uint64_t stored = 0;
    // Counts may lie too: none is worth more than the file.
    for (uint32_t i = 0; i < count && stored < fileBytes; ++i)
        stored = std::min(fileBytes, stored + std::min(fileBytes, TIFFGetStrileByteCount(tif, i)));
    const uint64_t unpacked = (uint64_t(width) * samples * bits + 7) / 8 * height;
    return unpacked <= (stored + 4096) * ratio;
}

} // namespace

namespace {

RgbImage readTiff(Source &source, int boxWidth, int boxHeight, int *trueWidth, int *trueHeight)
{
    MemoryFile file;
    TiffHandle tif = openRead(source, file);
    if (!tif) {
        ISSetLastError(IS_ERR_BADTIFF);
        return {};
    }
    uint32_t width = 0, height = 0;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    if (!RgbImage::sizeAllowed(width, height)) {
        ISSetLastError(width && height ? IS_ERR_OUTOFMEMORY : IS_ERR_BADTIFF);
        return {};
    }
    // A compression libtiff has no decoder for fails at every strip: refused before the picture
    // it names is allocated.
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_COMPRESSION, &compression);
    if (!TIFFIsCODECConfigured(compression) || !dataCanHold(tif.get(), width, height, source.size())) {
        ISSetLastError(IS_ERR_BADTIFF);
        return {};
    }
    if (trueWidth)
        *trueWidth = int(width);
    if (trueHeight)
        *trueHeight = int(height);
    ScanlineLayout layout;
    const bool scanlines = scanlineLayout(tif.get(), layout) && firstRowDecodes(tif.get());
    char message[1024] = {};
    if (!scanlines && !TIFFRGBAImageOK(tif.get(), message)) {
        ISSetLastError(IS_ERR_BADTIFF);
        return {};
    }
    // A thumbnail is shrunk as the rows come, row by row or band by band.
    const int factor = codec::shrinkFactor(int(width), int(height), boxWidth, boxHeight);
    if (factor > 1) {
        codec::RowShrinker shrinker(int(width), int(height), factor);
        if (!shrinker.isValid()) {
            ISSetLastError(IS_ERR_OUTOFMEMORY);
            return {};
        }
        const bool ok = scanlines ? readScanlines(tif.get(), layout, int(width), int(height), nullptr, &shrinker)
                                  : readRgbaBands(tif.get(), width, height, nullptr, &shrinker);
        if (!ok) {
            ISSetLastError(IS_ERR_BADTIFF);
            return {};
        }
        return shrinker.finish();
    }
    RgbImage image = RgbImage::create(int(width), int(height));
    if (image.isNull())
        return image;
    const bool ok = scanlines ? readScanlines(tif.get(), layout, int(width), int(height), &image, nullptr)
                              : readRgbaBands(tif.get(), width, height, &image, nullptr);
    if (!ok) {
        ISSetLastError(IS_ERR_BADTIFF);
        return {};
    }
    return image;
}

} // namespace

RgbImage ISReadTIFFToRGB(Source &source)
{
    return readTiff(source, 0, 0, nullptr, nullptr);
}

RgbImage readTiffToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight)
{
    return readTiff(source, boxWidth, boxHeight, &trueWidth, &trueHeight);
}

bool ISWriteRGBToTIFF(Dest &dest, const RgbImage &image)
{
    if (image.isNull() || !dest.isOpen()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    std::vector<uint8_t> bytes;
    MemoryFile file;
    file.writeData = &bytes;
    bool ok = false;
    {
        TiffHandle tif = openHandle("wm", file);
        if (!tif) {
            ISSetLastError(IS_ERR_TIFFINTERNAL);
            return false;
        }
        TIFF *t = tif.get();
        TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(image.width()));
        TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(image.height()));
        TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(t, 0));
        TIFFSetField(t, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(t, TIFFTAG_XRESOLUTION, 72.0);
        TIFFSetField(t, TIFFTAG_YRESOLUTION, 72.0);
        ok = true;
        for (int y = 0; y < image.height() && ok; ++y)
            ok = TIFFWriteScanline(t, const_cast<uint8_t *>(image.row(y)), uint32_t(y), 0) == 1;
        ok = ok && TIFFWriteDirectory(t);
    }
    if (!ok) {
        ISSetLastError(IS_ERR_TIFFINTERNAL);
        return false;
    }
    return dest.write(bytes.data(), bytes.size());
}

bool ISGetTIFFDims(Source &source, int &width, int &height, int &bitsPerPixel)
{
    MemoryFile file;
    QFile disk;
    TiffHandle tif;
    if (source.isPartial()) {
        if (sys::openFile(disk, source.path(), QIODevice::ReadOnly))
            tif = openFileRead(disk);
    } else {
        tif = openRead(source, file);
    }
    if (!tif) {
        ISSetLastError(IS_ERR_BADTIFF);
        return false;
    }
    uint32_t w = 0, h = 0;
    uint16_t bits = 1, samples = 1;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    if (w == 0 || h == 0 || w > uint32_t(INT32_MAX) || h > uint32_t(INT32_MAX)) {
        ISSetLastError(IS_ERR_BADTIFF);
        return false;
    }
    width = int(w);
    height = int(h);
    bitsPerPixel = bits * samples;
    return true;
}

} // namespace img
