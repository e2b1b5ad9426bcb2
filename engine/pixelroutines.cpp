/*
 * Changes or copies rectangles of packed three-byte pixels. Each public routine starts with
 * imageMatchesSize, so the row arithmetic after it can rely on the given width and height.
 * FILLRGBSOLIDRECT cuts its rectangle to the image, whereas AVERAGERGB and GETRGBRECT refuse one
 * that sticks out. Borders and bevels are composed of fills, and the glass frame of averages.
 * Coordinates count from 1 here but from 0 in RgbImage, which explains the - 1 at the pixel calls.
 */
#include "engine/pixelroutines.h"

#include "platform/imaging/lasterror.h"

#include <algorithm>
#include <cstring>
#include <vector>

bool imageMatchesSize(const img::RgbImage &image, int width, int height)
{
    if (image.isNull() || image.width() != width || image.height() != height) {
        // The error is recorded here, so callers just return their own failure value.
        img::ISSetLastError(img::IS_ERR_BADPARAM);
        return false;
    }
    return true;
}

namespace {

// True when the rectangle lies wholly inside the image (in 64 bits: no overflow for any input).
bool inside(int width, int height, int x, int y, int w, int h)
{
    // An empty rectangle may start one past the edge: x = width + 1 with w = 0 passes.
    // GLASSFRAMERGB can ask for empty bands and needs them to succeed.
    return x >= 1 && y >= 1 && w >= 0 && h >= 0 && int64_t(x) + w - 1 <= width && int64_t(y) + h - 1 <= height;
}

} // namespace

bool FILLRGBSOLIDRECT(img::RgbImage &image, int width, int height, int x, int y, int w, int h,
                      uint8_t red, uint8_t green, uint8_t blue)
{
    if (!imageMatchesSize(image, width, height))
        return false;
    // The far edge is worked out from the uncut x, so cutting on the left also shortens the
    // rectangle: x = -1 and w = 5 on a wide image leave columns 1 to 3. The 64-bit sums keep large
    // inputs from overflowing.
    const int64_t x0 = std::max<int64_t>(1, x);
    const int64_t y0 = std::max<int64_t>(1, y);
    const int64_t x1 = std::min<int64_t>(width, int64_t(x) + w - 1);
    const int64_t y1 = std::min<int64_t>(height, int64_t(y) + h - 1);
    // A zero or negative w or h ends up here too, because the last column or row then lies before
    // the first.
    if (x0 > x1 || y0 > y1)
        return true;
    const size_t columns = size_t(x1 - x0 + 1);
    // One row of colour is prepared and copied to each image row, so the colour is laid out once
    // however high the rectangle is.
    std::vector<uint8_t> line(columns * 3);
    for (size_t i = 0; i < columns; ++i) {
        line[i * 3] = red;
        line[i * 3 + 1] = green;
        line[i * 3 + 2] = blue;
    }
    for (int64_t row = y0; row <= y1; ++row)
        std::memcpy(image.pixel(int(x0 - 1), int(row - 1)), line.data(), line.size());
    return true;
}

bool AVERAGERGB(img::RgbImage &image, int width, int height, int x, int y, int w, int h, uint8_t level)
{
    if (!imageMatchesSize(image, width, height))
        return false;
    if (!inside(width, height, x, y, w, h)) {
        img::ISSetLastError(img::IS_ERR_BADPARAM);
        return false;
    }
    for (int row = y; row < y + h; ++row) {
        // With w = 0 the start may lie past the last column, so no pixel address is asked for; the
        // inner loop then runs zero times and the null pointer is not used.
        uint8_t *p = w > 0 ? image.pixel(x - 1, row - 1) : nullptr;
        // The sum can reach 510, so it is formed as unsigned before halving. A byte of 100 with
        // level 255 gives 355 >> 1 = 177, the half being dropped.
        for (size_t i = 0; i < size_t(w) * 3; ++i)
            p[i] = uint8_t((unsigned(p[i]) + level) >> 1);
    }
    return true;
}

img::RgbImage GETRGBRECT(const img::RgbImage &image, int width, int height, int x, int y, int w, int h)
{
    if (!imageMatchesSize(image, width, height))
        return img::RgbImage();
    if (w < 1 || h < 1 || !inside(width, height, x, y, w, h)) {
        img::ISSetLastError(img::IS_ERR_BADPARAM);
        return img::RgbImage();
    }
    // The rectangle is known to lie inside, so a full width and height imply x = 1 and y = 1, and
    // the image itself is the answer.
    if (w == width && h == height)
        return image;
    img::RgbImage out = img::RgbImage::create(w, h);
    if (out.isNull())
        return out;
    // Copied row by row, since a row of the source is longer than one of the result when w is
    // below width.
    for (int i = 0; i < h; ++i)
        std::memcpy(out.row(i), image.pixel(x - 1, y - 1 + i), out.rowBytes());
    return out;
}

img::RgbImage ADDBORDER2RGB(const img::RgbImage &image, int width, int height, int top, int bottom, int left,
                            int right, uint8_t red, uint8_t green, uint8_t blue)
{
    if (!imageMatchesSize(image, width, height))
        return img::RgbImage();
    if (top < 0 || bottom < 0 || left < 0 || right < 0) {
        img::ISSetLastError(img::IS_ERR_BADPARAM);
        return img::RgbImage();
    }
    // Summed in 64 bits, so that sizeAllowed sees the true size before it is narrowed to int.
    const int64_t newWidth = int64_t(left) + width + right;
    const int64_t newHeight = int64_t(top) + height + bottom;
    if (!img::RgbImage::sizeAllowed(newWidth, newHeight)) {
        img::ISSetLastError(img::IS_ERR_OUTOFMEMORY);
        return img::RgbImage();
    }
    img::RgbImage out = img::RgbImage::filled(int(newWidth), int(newHeight), 0, 0, 0);
    if (out.isNull())
        return out;
    const int nw = int(newWidth);
    const int nh = int(newHeight);
    // The top and bottom bands take the full width and the side bands the full height, so the
    // corners are painted twice in the same colour. A side of 0 gives an empty rectangle, which
    // paints nothing and succeeds.
    FILLRGBSOLIDRECT(out, nw, nh, 1, 1, nw, top, red, green, blue);
    FILLRGBSOLIDRECT(out, nw, nh, 1, nh - bottom + 1, nw, bottom, red, green, blue);
    FILLRGBSOLIDRECT(out, nw, nh, 1, 1, left, nh, red, green, blue);
    FILLRGBSOLIDRECT(out, nw, nh, nw - right + 1, 1, right, nh, red, green, blue);
    for (int r = 0; r < height; ++r)
        std::memcpy(out.pixel(left, top + r), image.row(r), image.rowBytes());
    return out;
}

bool BUTTONIZERGB(img::RgbImage &image, int width, int height, int size, uint8_t red, uint8_t green, uint8_t blue)
{
    if (!imageMatchesSize(image, width, height))
        return false;
    if (size < 1) {
        img::ISSetLastError(img::IS_ERR_BADPARAM);
        return false;
    }
    // No ring fits past half the smaller side; a larger size would only loop over empty rings
    // (and overflow size + 1), so it is held there as the callers do.
    size = std::min(size, std::min(width, height) / 2);
    // Needed a second time: an image one pixel wide or high has room for no ring, and the limit
    // above brings size down to 0.
    if (size < 1) {
        img::ISSetLastError(img::IS_ERR_BADPARAM);
        return false;
    }
    // Dividing by size + 1 keeps the lightest ring within a byte. Red 55 with size 4 gives step
    // 40: ring 1 is 55 dark and 95 light, ring 4 is 175 dark and 215 light.
    const int stepR = (255 - red) / (size + 1);
    const int stepG = (255 - green) / (size + 1);
    const int stepB = (255 - blue) / (size + 1);
    for (int i = 1; i <= size; ++i) {
        const auto dark = [&](int component, int step) { return uint8_t(component + (i - 1) * step); };
        const auto light = [&](int component, int step) { return uint8_t(component + i * step); };
        const uint8_t dr = dark(red, stepR), dg = dark(green, stepG), db = dark(blue, stepB);
        const uint8_t lr = light(red, stepR), lg = light(green, stepG), lb = light(blue, stepB);
        // The order is bottom, right, top, left. The dark edges start at i + 1, which leaves the
        // bottom-left and top-right corners of the ring to the light edges; the bottom-right
        // corner goes to the right edge and is dark.
        if (!FILLRGBSOLIDRECT(image, width, height, i + 1, height - i + 1, width - 2 * i, 1, dr, dg, db)
            || !FILLRGBSOLIDRECT(image, width, height, width + 1 - i, i + 1, 1, height - 2 * i + 1, dr, dg, db)
            || !FILLRGBSOLIDRECT(image, width, height, i, i, width - 2 * i + 2, 1, lr, lg, lb)
            || !FILLRGBSOLIDRECT(image, width, height, i, i, 1, height - 2 * i + 2, lr, lg, lb))
            return false;
    }
    return true;
}

bool GLASSFRAMERGB(img::RgbImage &image, int width, int height, int size)
{
    if (!imageMatchesSize(image, width, height))
        return false;
    if (size < 1 || 2 * int64_t(size) > width || 2 * int64_t(size) > height) {
        img::ISSetLastError(img::IS_ERR_BADPARAM);
        return false;
    }
    // Size 10 gives step 6, so the levels fall from 255 to 201. Above 63 the step is 0 and the
    // whole frame is averaged with 255.
    const int step = 63 / size;
    bool ok = true;
    // The five areas must not overlap, as a second average would lighten a pixel again. For 100 x
    // 80 and size 10 they are rows 71 to 80 in full, columns 91 to 100 of rows 1 to 70, columns 1
    // to 90 of rows 1 to 10, columns 1 to 10 of rows 11 to 70, and the interior.
    for (int i = 1; i <= size; ++i)
        ok = AVERAGERGB(image, width, height, 1, height - size + i, width, 1, uint8_t(255 - step * (i - 1)));
    for (int j = 1; ok && j <= size; ++j)
        ok = AVERAGERGB(image, width, height, width - size + j, 1, 1, height - size, uint8_t(255 - step * (j - 1)));
    if (ok)
        ok = AVERAGERGB(image, width, height, 1, 1, width - size, size, 255);
    // When size is exactly half the height, this band and the interior have no rows; AVERAGERGB
    // accepts that as success.
    if (ok)
        ok = AVERAGERGB(image, width, height, 1, size + 1, size, height - 2 * size, 255);
    if (ok)
        ok = AVERAGERGB(image, width, height, size + 1, size + 1, width - 2 * size, height - 2 * size, 192);
    return ok;
}
