/*
 * Reduces an RGB image to a palette with one index per pixel, and expands such a pair back.
 * ISQuantizeRGBTo8Bit first tries exactPalette, which succeeds only if the image has no more
 * colours than asked; otherwise medianCut starts afresh and overwrites what that try left in
 * palette and indices. medianCut counts pixels in a coarse colour grid, splits the occupied cells
 * into boxes, averages each box into a palette entry and maps the pixels through the cells.
 */
#include "platform/imaging/ops/quantize.h"

#include "platform/imaging/lasterror.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace img {

namespace {

// Open-addressed set of at most `limit` colours; gives up as soon as one more appears, which on a
// photograph happens within the first few hundred pixels.
bool exactPalette(const RgbImage &image, int limit, std::vector<uint8_t> &indices, uint8_t palette[1024])
{
    constexpr uint32_t slots = 1024; // more than 256 * 2, so probes stay short
    std::array<uint32_t, slots> keys{};  // colour + 1, 0 = empty
    std::array<uint8_t, slots> slotIndex{};
    int count = 0;
    const size_t n = size_t(image.width()) * size_t(image.height());
    const uint8_t *p = image.data();
    // Keys start at 1, so 0 matches no pixel and the first one takes the full path.
    uint32_t lastKey = 0;
    uint8_t lastIndex = 0;
    for (size_t i = 0; i < n; ++i, p += 3) {
        const uint32_t key = ((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]) + 1;
        if (key == lastKey) {
            indices[i] = lastIndex;
            continue;
        }
        // The multiplication wraps at 32 bits and the shift keeps the top 10, a slot from 0 to
        // 1023.
        uint32_t slot = (key * 2654435761u) >> 22;
        // Linear probing that wraps at the end of the table. It stops because the caller keeps
        // limit to 256, so empty slots remain.
        while (keys[slot] != 0 && keys[slot] != key)
            slot = (slot + 1) & (slots - 1);
        if (keys[slot] == 0) {
            if (count == limit)
                return false;
            keys[slot] = key;
            slotIndex[slot] = uint8_t(count);
            palette[count * 4] = p[0];
            palette[count * 4 + 1] = p[1];
            palette[count * 4 + 2] = p[2];
            palette[count * 4 + 3] = 0;
            ++count;
        }
        lastKey = key;
        lastIndex = slotIndex[slot];
        indices[i] = lastIndex;
    }
    return true;
}

// A histogram cell: 5 bits per channel, with the sums of the true colours that fell in it so
// that palette entries are the mean of real pixels, not cell centres.
struct Cell {
    // Red in bits 10 to 14, green in 5 to 9, blue in 0 to 4; also the cell's index in the grid.
    uint16_t key;
    uint32_t count;
    uint64_t sum[3];
};

int cellChannel(uint16_t key, int channel)
{
    // For (255, 128, 0) the key is 31 << 10 | 16 << 5 = 32256, and channel 1 gives (32256 >> 5) &
    // 31 = 16.
    return (key >> (10 - channel * 5)) & 31;
}

// A run of cells that will share one palette entry. The boxes divide the cell list without
// overlap, so sorting inside one box never disturbs another. The bounds lo and hi are inclusive
// 5-bit cell levels.
struct Box {
    size_t begin, end; // range in the cell list
    uint64_t population;
    int lo[3], hi[3];
};

// Measures the population and tight bounds from the cells in the box's range. It must run after
// each change of begin or end, because the choice of box and axis relies on these fields.
void shrink(Box &box, const std::vector<Cell> &cells)
{
    box.population = 0;
    for (int c = 0; c < 3; ++c) {
        box.lo[c] = 31;
        box.hi[c] = 0;
    }
    for (size_t i = box.begin; i < box.end; ++i) {
        box.population += cells[i].count;
        for (int c = 0; c < 3; ++c) {
            const int v = cellChannel(cells[i].key, c);
            box.lo[c] = std::min(box.lo[c], v);
            box.hi[c] = std::max(box.hi[c], v);
        }
    }
}

int longestAxis(const Box &box)
{
    // Green weighs most in perceived difference, blue least.
    static const int weight[3] = {3, 4, 2};
    int best = 0;
    int bestLen = -1;
    // The strict comparison gives ties to the earlier channel: ranges 8, 6, 10 weigh 24, 24, 20,
    // so red is chosen.
    for (int c = 0; c < 3; ++c) {
        const int len = (box.hi[c] - box.lo[c]) * weight[c];
        if (len > bestLen) {
            bestLen = len;
            best = c;
        }
    }
    return best;
}

void medianCut(const RgbImage &image, std::vector<uint8_t> &indices, int colors, uint8_t palette[1024])
{
    std::vector<Cell> grid(32768);
    for (size_t i = 0; i < grid.size(); ++i)
        grid[i].key = uint16_t(i);
    const size_t n = size_t(image.width()) * size_t(image.height());
    const uint8_t *p = image.data();
    for (size_t i = 0; i < n; ++i, p += 3) {
        Cell &cell = grid[((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3)];
        ++cell.count;
        cell.sum[0] += p[0];
        cell.sum[1] += p[1];
        cell.sum[2] += p[2];
    }
    // Empty cells are left out, so each box with a cell has a population above zero and can be
    // averaged.
    std::vector<Cell> cells;
    for (const Cell &cell : grid)
        if (cell.count)
            cells.push_back(cell);

    std::vector<Box> boxes;
    boxes.reserve(size_t(colors));
    Box first{0, cells.size(), 0, {}, {}};
    shrink(first, cells);
    boxes.push_back(first);
    while (int(boxes.size()) < colors) {
        // Split the box that holds the most pixels over the widest range.
        int pick = -1;
        double bestScore = 0;
        for (size_t b = 0; b < boxes.size(); ++b) {
            const Box &box = boxes[b];
            if (box.end - box.begin < 2)
                continue;
            const int axis = longestAxis(box);
            const double score = double(box.population) * double(box.hi[axis] - box.lo[axis] + 1);
            if (score > bestScore) {
                bestScore = score;
                pick = int(b);
            }
        }
        // Each box is down to a single cell, so the palette ends up with fewer entries than asked
        // for.
        if (pick < 0)
            break;
        Box &box = boxes[size_t(pick)];
        const int axis = longestAxis(box);
        std::sort(cells.begin() + long(box.begin), cells.begin() + long(box.end),
                  [axis](const Cell &a, const Cell &b) { return cellChannel(a.key, axis) < cellChannel(b.key, axis); });
        // Cells go to the lower part while their total stays within half the population: counts 5,
        // 3, 2 split after the first. Counts 6, 3, 1 stop at once, so the split is moved on by
        // one; stopping before the last cell keeps the upper part from being empty as well.
        uint64_t half = box.population / 2;
        uint64_t running = 0;
        size_t split = box.begin;
        while (split < box.end - 1 && running + cells[split].count <= half)
            running += cells[split++].count;
        if (split == box.begin)
            split = box.begin + 1;
        Box upper{split, box.end, 0, {}, {}};
        box.end = split;
        shrink(box, cells);
        shrink(upper, cells);
        boxes.push_back(upper);
    }

    std::memset(palette, 0, 1024);
    for (size_t b = 0; b < boxes.size(); ++b) {
        uint64_t sum[3] = {0, 0, 0};
        for (size_t i = boxes[b].begin; i < boxes[b].end; ++i)
            for (int c = 0; c < 3; ++c)
                sum[c] += cells[i].sum[c];
        // Adding half the population rounds the mean to nearest: a sum of 7 over 2 pixels gives 4.
        for (int c = 0; c < 3; ++c)
            palette[b * 4 + size_t(c)] = uint8_t((sum[c] + boxes[b].population / 2) / boxes[b].population);
    }

    // Each occupied cell maps to the palette entry nearest its mean colour; pixels then map
    // through the cell, so the cost is cells x colours, not pixels x colours.
    std::vector<uint8_t> cellIndex(32768, 0);
    const int used = int(boxes.size());
    for (const Cell &cell : cells) {
        int mean[3];
        for (int c = 0; c < 3; ++c)
            mean[c] = int(cell.sum[c] / cell.count);
        int best = 0;
        // Above the largest possible distance, 255 * 255 * 9 = 585225, so the first entry is
        // always taken.
        int bestDist = 1 << 30;
        for (int e = 0; e < used; ++e) {
            const int dr = mean[0] - palette[e * 4];
            const int dg = mean[1] - palette[e * 4 + 1];
            const int db = mean[2] - palette[e * 4 + 2];
            // The channel weights are those of longestAxis.
            const int dist = dr * dr * 3 + dg * dg * 4 + db * db * 2;
            if (dist < bestDist) {
                bestDist = dist;
                best = e;
            }
        }
        cellIndex[cell.key] = uint8_t(best);
    }
    p = image.data();
    for (size_t i = 0; i < n; ++i, p += 3)
        indices[i] = cellIndex[((p[0] >> 3) << 10) | ((p[1] >> 3) << 5) | (p[2] >> 3)];
}

} // namespace

bool ISQuantizeRGBTo8Bit(const RgbImage &image, std::vector<uint8_t> &indices, int colors, uint8_t palette[1024])
{
    if (image.isNull() || !palette) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    // The upper bound lets an index fit a byte and the palette its 1024 bytes.
    colors = std::clamp(colors, 2, 256);
    try {
        // Inside the try, like the tables of medianCut, so that running out of memory becomes an
        // error return.
        indices.resize(size_t(image.width()) * size_t(image.height()));
        std::memset(palette, 0, 1024);
        if (!exactPalette(image, colors, indices, palette))
            medianCut(image, indices, colors, palette);
    } catch (const std::bad_alloc &) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return false;
    }
    return true;
}

RgbImage IS8BitToRGB(const uint8_t *indices, int width, int height, const uint8_t palette[1024])
{
    if (!indices || !palette) {
        ISSetLastError(IS_ERR_BADPARAM);
        return {};
    }
    RgbImage image = RgbImage::create(width, height);
    if (image.isNull())
        return image;
    uint8_t *out = image.data();
    const size_t n = size_t(width) * size_t(height);
    for (size_t i = 0; i < n; ++i, out += 3) {
        // An index byte is at most 255, so the entry lies within the 1024 bytes whatever the
        // index.
        const uint8_t *entry = palette + size_t(indices[i]) * 4;
        out[0] = entry[0];
        out[1] = entry[1];
        out[2] = entry[2];
    }
    return image;
}

} // namespace img
