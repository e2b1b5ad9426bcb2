// Shrinks a picture by a whole factor while its rows are decoded, top-down or bottom-up, so
// that a thumbnail holds its own pixels and one row of sums rather than the whole picture.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>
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

} // namespace img::codec
