#include "platform/imaging/codecs/tiff.h"

#include "platform/imaging/lasterror.h"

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

struct TiffCloser {
    void operator()(TIFF *tif) const { TIFFClose(tif); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

TiffHandle openHandle(const char *mode, MemoryFile &file)
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, silentHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, silentHandler, nullptr);
    // No single buffer beyond what the largest allowed picture could need, whatever a damaged
    // directory claims.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(maxImagePixels) * 8);
    TIFF *tif = TIFFClientOpenExt("image", mode, &file, readProc, writeProc, seekProc, closeProc, sizeProc,
                                  mapProc, unmapProc, options);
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

RgbImage ISReadTIFFToRGB(Source &source)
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
    char message[1024] = {};
    if (!TIFFRGBAImageOK(tif.get(), message)) {
        ISSetLastError(IS_ERR_BADTIFF);
        return {};
    }
    TIFFRGBAImage reader;
    if (!TIFFRGBAImageBegin(&reader, tif.get(), 0, message)) {
        ISSetLastError(IS_ERR_BADTIFF);
        return {};
    }
    RgbImage image = RgbImage::create(int(width), int(height));
    if (image.isNull()) {
        TIFFRGBAImageEnd(&reader);
        return image;
    }
    // Decode in bands so the 32-bit raster stays small whatever the picture's size.
    const uint32_t band = std::max<uint32_t>(1, std::min<uint32_t>(height, (1u << 22) / width + 1));
    std::vector<uint32_t> raster(size_t(width) * band);
    reader.req_orientation = ORIENTATION_TOPLEFT;
    bool ok = true;
    for (uint32_t y = 0; y < height && ok; y += band) {
        const uint32_t rows = std::min(band, height - y);
        reader.row_offset = int(y);
        reader.col_offset = 0;
        ok = TIFFRGBAImageGet(&reader, raster.data(), width, rows) != 0;
        for (uint32_t r = 0; r < rows && ok; ++r) {
            const uint32_t *in = raster.data() + size_t(r) * width;
            uint8_t *out = image.row(int(y + r));
            for (uint32_t x = 0; x < width; ++x, out += 3) {
                const uint32_t p = in[x];
                const uint32_t a = TIFFGetA(p);
                if (a == 255) {
                    out[0] = uint8_t(TIFFGetR(p));
                    out[1] = uint8_t(TIFFGetG(p));
                    out[2] = uint8_t(TIFFGetB(p));
                } else {
                    // The library hands out colours premultiplied by alpha.
                    out[0] = uint8_t(std::min<uint32_t>(255, TIFFGetR(p) + 255 - a));
                    out[1] = uint8_t(std::min<uint32_t>(255, TIFFGetG(p) + 255 - a));
                    out[2] = uint8_t(std::min<uint32_t>(255, TIFFGetB(p) + 255 - a));
                }
            }
        }
    }
    TIFFRGBAImageEnd(&reader);
    if (!ok) {
        ISSetLastError(IS_ERR_BADTIFF);
        return {};
    }
    return image;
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
    TiffHandle tif = openRead(source, file);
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
