// Shrinks a picture by a whole factor while its rows are decoded, top-down or bottom-up, so
// that a thumbnail holds its own pixels and one row of sums rather than the whole picture.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace img::codec {

// The largest whole factor whose reduced picture still covers the size that fits the box (the
// caller fits the result to the box, as with the JPEG DCT scales); 1 without a box.
int shrinkFactor(int width, int height, int boxWidth, int boxHeight);

class RowShrinker {
public:
    RowShrinker(int width, int height, int factor);
    bool isValid() const { return !image_.isNull(); }
    // Adds source row y (width pixels of RGB); rows come once each, in one direction.
    void addRow(int y, const uint8_t *rgb);
    // The averages; a reduced row that got no source row is black.
    RgbImage finish();

private:
    void flush();

    int width_, height_, factor_;
    RgbImage image_;
    std::vector<uint64_t> sums_; // the reduced row being summed
    int band_ = -1;
    int rowsInBand_ = 0;
};

// Where a reader that decodes whole rows puts them: straight into the picture, or for a
// thumbnail (a factor above 1) into one row buffer that a RowShrinker takes them from. The
// reader writes row y at row(y), then hands it on with done(y).
class RowSink {
public:
    // False, with the imaging error set, when the picture or the shrinker cannot be had.
    bool start(int width, int height, int factor);
    uint8_t *row(int y) { return shrinker_ ? rgbRow_.data() : image_.row(y); }
    void done(int y)
    {
        if (shrinker_)
            shrinker_->addRow(y, rgbRow_.data());
    }
    // The picture, or the shrunk one.
    RgbImage finish();

private:
    std::optional<RowShrinker> shrinker_;
    std::vector<uint8_t> rgbRow_;
    RgbImage image_;
};

// As RowShrinker, for pixels that come in any order (interlaced rows, interlace passes): it
// holds a sum for every reduced pixel instead of one reduced row. Every source pixel is to be
// added once; the averages take the full block as its count.
class BlockShrinker {
public:
    // The factor is capped at 4096 so that a block's sums fit 32 bits; a smaller factor only
    // gives a larger picture, which still covers the box.
    BlockShrinker(int width, int height, int factor);
    bool isValid() const { return !sums_.empty(); }
    int factor() const { return factor_; }
    // Source row y, width pixels of RGB.
    void addRow(int y, const uint8_t *rgb);
    // count pixels of RGB on row y, from column x on, step columns apart.
    void addPixels(int x, int y, int step, int count, const uint8_t *rgb);
    RgbImage finish();

private:
    int width_, height_, factor_;
    int outWidth_ = 0, outHeight_ = 0;
    std::vector<uint32_t> sums_;
};

} // namespace img::codec
