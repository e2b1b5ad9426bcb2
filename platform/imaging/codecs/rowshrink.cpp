/*
 * Reduces pictures by a whole factor, averaging square blocks of source pixels. shrinkFactor
 * chooses the factor for a box. RowShrinker holds the sums of one band of rows, so the rows of a
 * band must arrive together; BlockShrinker holds sums for the whole reduced picture and takes
 * pixels in any order, at a higher cost in memory. RowSink gives decoders one interface over a
 * plain picture or a RowShrinker.
 */
#include "platform/imaging/codecs/rowshrink.h"

#include "platform/imaging/lasterror.h"

#include <algorithm>

namespace img::codec {

// Gives the largest factor whose result still covers the fitted size. For 1000 x 800 in a 300 x
// 300 box the fit is 300 x 240, the factor 3 and the result 334 x 267. A missing box or a picture
// that already fits gives 1.
int shrinkFactor(int width, int height, int boxWidth, int boxHeight)
{
    if (boxWidth <= 0 || boxHeight <= 0 || width <= 0 || height <= 0)
        return 1;
    double fitW = width, fitH = height;
    if (width > boxWidth || height > boxHeight) {
        const double r = std::min(double(boxWidth) / width, double(boxHeight) / height);
        fitW = width * r;
        fitH = height * r;
    }
    const int needW = std::max(1, int(fitW + 0.5)), needH = std::max(1, int(fitH + 0.5));
    int factor = std::max(1, std::min(width / needW, height / needH));
    // Rounding up may still leave the reduced size short by a pixel: step back until it covers.
    while (factor > 1 && ((width + factor - 1) / factor < needW || (height + factor - 1) / factor < needH))
        --factor;
    return factor;
}

bool RowSink::start(int width, int height, int factor)
{
    if (factor <= 1) {
        image_ = RgbImage::create(width, height);
        return !image_.isNull();
    }
    if (!shrinker_.emplace(width, height, factor).isValid()) {
        // finish() tests whether a shrinker exists, so a failed one must not stay behind.
        shrinker_.reset();
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return false;
    }
    rgbRow_.resize(size_t(width) * 3);
    return true;
}

RgbImage RowSink::finish()
{
    return shrinker_ ? shrinker_->finish() : std::move(image_);
}

RowShrinker::RowShrinker(int width, int height, int factor)
    : width_(width), height_(height), factor_(std::max(1, factor))
{
    if (width < 1 || height < 1)
        return;
    // Rounded up, so a partial block at the edge gets its own pixel: 10 columns by 4 give 3. Early
    // returns leave image_ null, which addRow checks.
    const int64_t outWidth = (int64_t(width) + factor_ - 1) / factor_;
    const int64_t outHeight = (int64_t(height) + factor_ - 1) / factor_;
    if (!RgbImage::sizeAllowed(outWidth, outHeight))
        return;
    image_ = RgbImage::create(int(outWidth), int(outHeight));
    if (image_.isNull())
        return;
    std::fill(image_.data(), image_.data() + image_.byteSize(), uint8_t(0));
    sums_.assign(size_t(outWidth) * 3, 0);
}

// Writes the averages of the current band and empties the sums for the next one.
void RowShrinker::flush()
{
    if (band_ < 0 || rowsInBand_ == 0)
        return;
    uint8_t *out = image_.row(band_);
    const uint64_t *in = sums_.data();
    for (int ox = 0; ox < image_.width(); ++ox) {
        // Counts the pixels really added: for width 10 and factor 4 the blocks are 4, 4 and 2
        // wide, and a short last band has fewer rows. Adding n / 2 rounds to nearest.
        const uint64_t n = uint64_t(rowsInBand_) * uint64_t(std::min(factor_, width_ - ox * factor_));
        for (int c = 0; c < 3; ++c, ++in, ++out)
            *out = uint8_t((*in + n / 2) / n);
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    rowsInBand_ = 0;
}

void RowShrinker::addRow(int y, const uint8_t *rgb)
{
    if (y < 0 || y >= height_ || image_.isNull())
        return;
    // A row of another band closes the current one. Returning to a closed band would overwrite its
    // output with an average of the late rows alone.
    if (y / factor_ != band_) {
        flush();
        band_ = y / factor_;
    }
    uint64_t *out = sums_.data();
    for (int x = 0; x < width_; ++x, rgb += 3) {
        uint64_t *s = out + size_t(x / factor_) * 3;
        s[0] += rgb[0];
        s[1] += rgb[1];
        s[2] += rgb[2];
    }
    ++rowsInBand_;
}

RgbImage RowShrinker::finish()
{
    // The last band has no following row to close it.
    flush();
    band_ = -1;
    return std::move(image_);
}

// The limit of 4096 keeps a block's sum within 32 bits: 4096 * 4096 * 255 is 4278190080, provided
// no pixel is added twice.
BlockShrinker::BlockShrinker(int width, int height, int factor)
    : width_(width), height_(height), factor_(std::clamp(factor, 1, 4096))
{
    if (width < 1 || height < 1)
        return;
    const int64_t outWidth = (int64_t(width) + factor_ - 1) / factor_;
    const int64_t outHeight = (int64_t(height) + factor_ - 1) / factor_;
    if (!RgbImage::sizeAllowed(outWidth, outHeight))
        return;
    outWidth_ = int(outWidth);
    outHeight_ = int(outHeight);
    sums_.assign(size_t(outWidth) * size_t(outHeight) * 3, 0);
}

void BlockShrinker::addRow(int y, const uint8_t *rgb)
{
    addPixels(0, y, 1, width_, rgb);
}

// Adds count packed pixels that lie step columns apart in the picture, starting at x.
void BlockShrinker::addPixels(int x, int y, int step, int count, const uint8_t *rgb)
{
    if (y < 0 || y >= height_ || x < 0 || step < 1 || sums_.empty())
        return;
    // Cuts the count to the columns that exist: width 10, x 4 and step 8 leave (6 + 7) / 8 = 1.
    count = int(std::min<int64_t>(count, (int64_t(width_) - x + step - 1) / step));
    uint32_t *row = sums_.data() + size_t(y / factor_) * size_t(outWidth_) * 3;
    for (int i = 0; i < count; ++i, x += step, rgb += 3) {
        uint32_t *s = row + size_t(x / factor_) * 3;
        s[0] += rgb[0];
        s[1] += rgb[1];
        s[2] += rgb[2];
    }
}

// Divides by the full block size, so a pixel that was not added counts as black. On success the
// sums are released, and a second call returns an empty image.
RgbImage BlockShrinker::finish()
{
    if (sums_.empty())
        return {};
    RgbImage image = RgbImage::create(outWidth_, outHeight_);
    if (image.isNull())
        return image;
    const uint32_t *in = sums_.data();
    for (int oy = 0; oy < outHeight_; ++oy) {
        uint8_t *out = image.row(oy);
        const uint32_t rows = uint32_t(std::min(factor_, height_ - oy * factor_));
        for (int ox = 0; ox < outWidth_; ++ox) {
            const uint64_t n = uint64_t(rows) * uint64_t(std::min(factor_, width_ - ox * factor_));
            for (int c = 0; c < 3; ++c, ++in, ++out)
                *out = uint8_t((*in + n / 2) / n);
        }
    }
    sums_.clear();
    sums_.shrink_to_fit();
    return image;
}

} // namespace img::codec
