/*
 * Sums weighted neighbourhoods for all three channels, then copies or zeroes the channels not
 * asked for. Each band of rows keeps a ring of source rows, converted to float and padded
 * sideways, so the innermost loop is a plain multiply-add without edge tests.
 */
#include "platform/imaging/ops/kernelfilter.h"

#include "platform/imaging/ops/parallelrows.h"

#include <algorithm>
#include <vector>

namespace img {

void applyKernel(const RgbImage &image, RgbImage &output, int kernelWidth, int kernelHeight,
                 const float *coefficients, int channelMask, bool zeroOthers)
{
    const int width = image.width();
    const int height = image.height();
    const int rx = kernelWidth / 2;
    const int ry = kernelHeight / 2;
    const size_t n = size_t(width) * 3;
    // Each row gains rx repeated pixels on both sides: width 5 with a kernel 3 wide gives 7
    // pixels, or 21 floats.
    const size_t paddedLength = size_t(width + 2 * rx) * 3;

    parallelRows(height, int64_t(n) * kernelWidth * kernelHeight, [&](int first, int end) {
        // A ring of source rows as floats with the edge pixels repeated, each converted once.
        std::vector<float> ring(size_t(kernelHeight) * paddedLength);
        std::vector<float> acc(n);
        // Any kernelHeight consecutive rows fall into different slots. With height 3, loading row
        // 5 for y = 4 replaces row 2, which the window 3..5 no longer needs.
        auto slot = [&](int row) { return ring.data() + size_t(row % kernelHeight) * paddedLength; };
        auto load = [&](int row) {
            const uint8_t *src = image.row(row);
            float *p = slot(row);
            for (int x = -rx; x < width + rx; ++x) {
                const int sx = std::clamp(x, 0, width - 1);
                float *q = p + size_t(x + rx) * 3;
                q[0] = src[sx * 3];
                q[1] = src[sx * 3 + 1];
                q[2] = src[sx * 3 + 2];
            }
        };
        // Fills the window of the band's first row, clipped to the image; each later row then
        // loads at most one new source row.
        for (int s = std::max(0, first - ry); s <= std::min(height - 1, first + ry); ++s)
            load(s);
        for (int y = first; y < end; ++y) {
            if (y > first && y + ry <= height - 1)
                load(y + ry);
            std::fill(acc.begin(), acc.end(), 0.0f);
            float *a = acc.data();
            for (int i = 0; i < kernelHeight; ++i) {
                const float *row = slot(std::clamp(y + i - ry, 0, height - 1));
                for (int j = 0; j < kernelWidth; ++j) {
                    const float c = coefficients[i * kernelWidth + j];
                    if (c == 0.0f)
                        continue;
                    // Padded pixel j is source column j - rx, the neighbour of output column 0 for
                    // this coefficient, so one offset serves the whole row.
                    const float *p = row + size_t(j) * 3;
                    for (size_t k = 0; k < n; ++k)
                        a[k] += c * p[k];
                }
            }
            uint8_t *out = output.row(y);
            for (size_t k = 0; k < n; ++k) {
                // Written so that a NaN (from an infinite coefficient) becomes 0.
                float v = a[k] > 255.0f ? 255.0f : a[k];
                v = v > 0.0f ? v : 0.0f;
                out[k] = uint8_t(int(v + 0.5f));
            }
        }
    });
    // The sums above overwrote the unselected channels too, and their levels are fetched back from
    // the source here, so image and output must be separate pictures.
    settleOtherChannels(image, output, channelMask, zeroOthers);
}

void settleOtherChannels(const RgbImage &image, RgbImage &output, int channelMask, bool zeroOthers)
{
    if ((channelMask & 7) == 7)
        return;
    const size_t pixels = size_t(image.width()) * size_t(image.height());
    const uint8_t *in = image.data();
    uint8_t *out = output.data();
    for (int c = 0; c < 3; ++c) {
        if (channelMask & (1 << c))
            continue;
        for (size_t i = 0; i < pixels; ++i)
            out[i * 3 + size_t(c)] = zeroOthers ? 0 : in[i * 3 + size_t(c)];
    }
}

} // namespace img
