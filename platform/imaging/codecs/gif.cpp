/*
 * Reads the first frame of a GIF into an RGB picture through giflib and writes one frame of
 * palette indices back out. Whole and thumbnail reads share one routine, which walks the file's
 * records up to the first image descriptor and picks up a transparent index on the way. Decoded
 * lines then go straight into a white picture or, when shrinking, through a single reused screen
 * row into a shrinker. The size query stops at the screen header and decodes no frame.
 */
#include "platform/imaging/codecs/gif.h"

#include "platform/imaging/codecs/rowshrink.h"
#include "platform/imaging/lasterror.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace img {

namespace {

// giflib's input callback. UserData is the Source pointer handed to DGifOpen, and a count below n
// tells giflib that the data ran out.
int readFunc(GifFileType *gif, GifByteType *out, int n)
{
    auto *source = static_cast<Source *>(gif->UserData);
    return n <= 0 ? 0 : int(source->read(out, size_t(n)));
}

// Lets every early return in a reader close the giflib handle. The close error is dropped because
// the result no longer depends on it.
struct GifCloser {
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifReader = std::unique_ptr<GifFileType, GifCloser>;

// The handle keeps the address of source, so source must outlive it. DGifOpen already reads the
// header and screen descriptor, so SWidth, SHeight and SColorMap are usable on return; a failure
// gives a null reader.
GifReader openRead(Source &source)
{
    int error = 0;
    return GifReader(DGifOpen(&source, readFunc, &error));
}

// Skips the sub-blocks of an extension, noting a transparent index from a graphic control block.
bool readExtension(GifFileType *gif, int &transparent)
{
    int code = 0;
    GifByteType *block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK)
        return false;
    // giflib puts the sub-block's length in block[0], so the flags are in block[1] and the index
    // in block[4]. Bytes 4, 1, 10, 0, 7 give index 7; with the flag bit clear, a later control
    // block resets it to -1.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        transparent = (block[1] & 1) ? block[4] : -1;
    }
    // The remaining sub-blocks must be drained, or the next record type would be read from the
    // middle of this extension.
    while (block) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK)
            return false;
    }
    return true;
}

} // namespace

namespace {

// The first frame on the logical screen: whole, or for a thumbnail (box given) shrunk by a whole
// factor while its rows are decoded. trueWidth and trueHeight get the screen's size.
RgbImage readGif(Source &source, int boxWidth, int boxHeight, int *trueWidth, int *trueHeight)
{
    GifReader gif = openRead(source);
    if (!gif) {
        ISSetLastError(IS_ERR_BADGIF);
        return {};
    }
    // -1 means no transparency: pixels are unsigned bytes, so none can equal it.
    int transparent = -1;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        // Reaching the terminator here means the file held no image, which counts as a bad GIF.
        if (DGifGetRecordType(gif.get(), &type) != GIF_OK || type == TERMINATE_RECORD_TYPE) {
            ISSetLastError(IS_ERR_BADGIF);
            return {};
        }
        if (type == EXTENSION_RECORD_TYPE) {
            if (!readExtension(gif.get(), transparent)) {
                ISSetLastError(IS_ERR_BADGIF);
                return {};
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE)
            continue;
        if (DGifGetImageDesc(gif.get()) != GIF_OK) {
            ISSetLastError(IS_ERR_BADGIF);
            return {};
        }
        const GifImageDesc &desc = gif->Image;
        // A frame's own map wins over the screen's. With neither, map is null and the palette
        // below stays black.
        const ColorMapObject *map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
        if (desc.Width <= 0 || desc.Height <= 0) {
            ISSetLastError(IS_ERR_BADGIF);
            return {};
        }
        // The picture is the logical screen, grown to hold a frame that spills over it.
        const int64_t width = std::max<int64_t>(gif->SWidth, int64_t(desc.Left) + desc.Width);
        // For example, a frame 20 high at top 90 on a screen 100 high gives 110. This growth also
        // keeps the frame's writes below inside the row and the picture.
        const int64_t height = std::max<int64_t>(gif->SHeight, int64_t(desc.Top) + desc.Height);
        if (!RgbImage::sizeAllowed(width, height)) {
            ISSetLastError(IS_ERR_OUTOFMEMORY);
            return {};
        }
        // One LZW code of at least 3 bits yields at most 4096 pixels: a frame the remaining data
        // cannot hold, or a screen far beyond both it and any sensible size, is refused before
        // it is allocated.
        const uint64_t reachable = (uint64_t(source.remaining()) + 16) * 8 / 3 * 4096;
        // With 84 bytes left, reachable is 100 * 8 / 3 = 266 codes times 4096, or 1089536 pixels.
        // The screen gets at least 2^24 pixels, so a tiny frame on an ordinary large screen still
        // passes.
        if (uint64_t(desc.Width) * uint64_t(desc.Height) > reachable
            || uint64_t(width) * uint64_t(height) > std::max<uint64_t>(reachable, uint64_t(1) << 24)) {
            ISSetLastError(IS_ERR_BADGIF);
            return {};
        }
        const int w = int(width), h = int(height);
        // A thumbnail holds the reduced picture and one screen row: an interlaced frame's rows
        // come in four passes, so it keeps a sum for every reduced pixel.
        const int factor = codec::shrinkFactor(w, h, boxWidth, boxHeight);
        // Stays null while shrinking; the code below tests isNull() to tell the two modes apart.
        RgbImage image;
        std::optional<codec::RowShrinker> rowShrinker;
        std::optional<codec::BlockShrinker> blockShrinker;
        std::vector<uint8_t> screenRow;
        if (factor > 1) {
            const bool valid = desc.Interlace ? blockShrinker.emplace(w, h, factor).isValid()
                                              : rowShrinker.emplace(w, h, factor).isValid();
            if (!valid) {
                ISSetLastError(IS_ERR_OUTOFMEMORY);
                return {};
            }
            screenRow.assign(size_t(w) * 3, 255);
        } else {
            // Starting white means transparent pixels and uncovered areas need no writing later.
            image = RgbImage::filled(w, h, 255, 255, 255);
            if (image.isNull())
                return image;
        }
        // Screen row y, once its frame pixels (if any) are in place.
        auto addScreenRow = [&](int y) {
            if (rowShrinker)
                rowShrinker->addRow(y, screenRow.data());
            else if (blockShrinker)
                blockShrinker->addRow(y, screenRow.data());
        };
        // Does nothing for a whole picture, which is white already. When shrinking, the call made
        // before the frame also leaves screenRow white, so the margins beside the frame stay white
        // while its rows overwrite the middle.
        auto addWhiteRows = [&](int from, int to) {
            if (!image.isNull())
                return;
            std::fill(screenRow.begin(), screenRow.end(), uint8_t(255));
            for (int y = from; y < to; ++y)
                addScreenRow(y);
        };
        // Has 256 entries whatever the map's size, so any pixel byte is a valid index; those past
        // the map are black.
        uint8_t palette[256][3];
        std::memset(palette, 0, sizeof palette);
        if (map) {
            for (int i = 0; i < std::min(map->ColorCount, 256); ++i) {
                palette[i][0] = map->Colors[i].Red;
                palette[i][1] = map->Colors[i].Green;
                palette[i][2] = map->Colors[i].Blue;
            }
        }
        std::vector<GifPixelType> line(size_t(desc.Width));
        std::vector<int> order(size_t(desc.Height));
        // Maps the n-th line in the file to its row in the frame. For a height of 10 the
        // interlaced order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9, each row once.
        if (desc.Interlace) {
            static const int start[4] = {0, 4, 2, 1};
            static const int step[4] = {8, 8, 4, 2};
            size_t n = 0;
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < desc.Height; y += step[pass])
                    order[n++] = y;
        } else {
            for (int y = 0; y < desc.Height; ++y)
                order[size_t(y)] = y;
        }
        // Rows above the frame, then the frame's, then those below.
        addWhiteRows(0, desc.Top);
        for (int i = 0; i < desc.Height; ++i) {
            if (DGifGetLine(gif.get(), line.data(), desc.Width) != GIF_OK) {
                ISSetLastError(IS_ERR_BADGIF);
                return {};
            }
            const int y = desc.Top + order[size_t(i)];
            uint8_t *out = image.isNull() ? screenRow.data() + size_t(desc.Left) * 3 : image.pixel(desc.Left, y);
            for (int x = 0; x < desc.Width; ++x, out += 3) {
                if (line[size_t(x)] == transparent) {
                    // The shared row still holds the previous line's colours, so white has to be
                    // put back.
                    if (image.isNull())
                        std::memset(out, 255, 3);
                    continue;
                }
                std::memcpy(out, palette[line[size_t(x)]], 3);
            }
            addScreenRow(y);
        }
        addWhiteRows(desc.Top + desc.Height, h);
        if (trueWidth)
            *trueWidth = w;
        if (trueHeight)
            *trueHeight = h;
        if (rowShrinker)
            return rowShrinker->finish();
        if (blockShrinker) {
            image = blockShrinker->finish();
            if (image.isNull())
                ISSetLastError(IS_ERR_OUTOFMEMORY);
        }
        return image;
    }
}

} // namespace

RgbImage ISReadGIFToRGB(Source &source)
{
    return readGif(source, 0, 0, nullptr, nullptr);
}

RgbImage readGifToBox(Source &source, int boxWidth, int boxHeight, int &trueWidth, int &trueHeight)
{
    return readGif(source, boxWidth, boxHeight, &trueWidth, &trueHeight);
}

// Reports the screen as declared, without growing it for a frame that spills over. If the frame
// reaches 110 on a screen 100 wide, this gives 100 and readGif gives 110.
bool ISGetGIFDims(Source &source, int &width, int &height, int &bitsPerPixel)
{
    GifReader gif = openRead(source);
    if (!gif || gif->SWidth <= 0 || gif->SHeight <= 0) {
        ISSetLastError(IS_ERR_BADGIF);
        return false;
    }
    width = gif->SWidth;
    height = gif->SHeight;
    bitsPerPixel = gif->SColorMap ? gif->SColorMap->BitsPerPixel : std::max(1, gif->SColorResolution);
    return true;
}

namespace {

// Returning fewer bytes than asked is how giflib learns that a write failed.
int writeFunc(GifFileType *gif, const GifByteType *data, int n)
{
    auto *dest = static_cast<Dest *>(gif->UserData);
    return dest->write(data, size_t(n)) ? n : 0;
}

} // namespace

bool ISWrite8BitToGIF(Dest &dest, const uint8_t *indices, int width, int height, int interlace, int background,
                      int transparentIndex, int bitsPerPixel, const uint8_t palette[1024])
{
    if (!dest.isOpen() || !indices || !palette || width < 1 || height < 1 || width > 65535 || height > 65535
        || bitsPerPixel < 1 || bitsPerPixel > 8) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    // 4 bits give 16 colours, and a power of two is what GifMakeMapObject accepts. Source entries
    // are 4 bytes apart and the fourth is skipped.
    const int colours = 1 << bitsPerPixel;
    GifColorType entries[256];
    for (int i = 0; i < colours; ++i) {
        entries[i].Red = palette[i * 4];
        entries[i].Green = palette[i * 4 + 1];
        entries[i].Blue = palette[i * 4 + 2];
    }
    ColorMapObject *map = GifMakeMapObject(colours, entries);
    if (!map) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return false;
    }
    int error = 0;
    GifFileType *gif = EGifOpen(&dest, writeFunc, &error);
    if (!gif) {
        GifFreeMapObject(map);
        ISSetLastError(IS_ERR_FILEWRITE);
        return false;
    }
    const bool transparent = transparentIndex >= 0 && transparentIndex < colours;
    // Must come before the screen descriptor, because that call writes the version stamp, and
    // transparency needs GIF89a.
    EGifSetGifVersion(gif, transparent);
    bool ok = EGifPutScreenDesc(gif, width, height, bitsPerPixel, std::clamp(background, 0, colours - 1), map) == GIF_OK;
    if (ok && transparent) {
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = transparentIndex;
        GifByteType block[4];
        EGifGCBToExtension(&control, block);
        // A graphic control block applies to the image after it, so it goes out before the image
        // descriptor.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, interlace != 0, nullptr) == GIF_OK;
    // Pixel values above the map would make a broken file; keep them inside it.
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    auto writeRow = [&](int y) {
        const uint8_t *in = indices + size_t(y) * size_t(width);
        // With 16 colours, an index of 20 is written as 0.
        for (int x = 0; x < width; ++x)
            line[size_t(x)] = GifPixelType(in[x] < colours ? in[x] : 0);
        return EGifPutLine(gif, line.data(), width) == GIF_OK;
    };
    // giflib just records the interlace flag, so the rows have to be supplied in pass order here.
    if (ok && interlace) {
        static const int start[4] = {0, 4, 2, 1};
        static const int step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4 && ok; ++pass)
            for (int y = start[pass]; y < height && ok; y += step[pass])
                ok = writeRow(y);
    } else {
        for (int y = 0; y < height && ok; ++y)
            ok = writeRow(y);
    }
    // Runs even after a failed step, since it releases the handle. It also writes the trailer, so
    // it can fail by itself and its result counts.
    const bool closed = EGifCloseFile(gif, &error) == GIF_OK;
    // giflib made its own copy for the screen, so this map is still ours to free.
    GifFreeMapObject(map);
    if (!ok || !closed) {
        ISSetLastError(IS_ERR_FILEWRITE);
        return false;
    }
    return true;
}

} // namespace img
