// The unit of all pixel work: width x height pixels of three bytes R, G, B, rows from the top,
// no padding. Owned by value; copying copies the pixels, moving is cheap.
//
// The pixels of a camera-sized picture freed on a worker thread are kept by that thread, one
// buffer at most and all threads together within a bound, for the next picture of about the
// same size it makes: a worker going from file to file then writes into memory it already has
// instead of the system handing it fresh (zeroed) pages for every picture. A worker thread's
// buffer goes when the thread ends (the pool ends threads left idle).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace img {

// Images above these limits are refused with the out-of-memory error instead of allocated.
constexpr int64_t maxImageSide = 1 << 20;
constexpr int64_t maxImagePixels = int64_t(1) << 28;

// Gives a picture's pixels back: kept for reuse by this thread, or freed.
struct PixelRelease {
    size_t capacity = 0;
    void operator()(uint8_t *data) const;
};

class RgbImage {
public:
    RgbImage() = default;
    // A new image of the size, its pixels uninitialised; a null image (and the last error set to
    // out of memory) when a side is below 1 or the size is beyond the limits.
    static RgbImage create(int width, int height);
    // As create, every pixel set to the colour.
    static RgbImage filled(int width, int height, uint8_t r, uint8_t g, uint8_t b);
    // A copy of external pixels in the same layout (width * height * 3 bytes).
    static RgbImage fromData(int width, int height, const uint8_t *data);

    // True when a size can be allocated (both sides >= 1, within the limits).
    static bool sizeAllowed(int64_t width, int64_t height);

    RgbImage(const RgbImage &other);
    RgbImage &operator=(const RgbImage &other);
    RgbImage(RgbImage &&other) noexcept;
    RgbImage &operator=(RgbImage &&other) noexcept;
    ~RgbImage() = default;

    bool isNull() const { return !data_; }
    explicit operator bool() const { return !isNull(); }
    int width() const { return width_; }
    int height() const { return height_; }
    size_t byteSize() const { return size_t(width_) * size_t(height_) * 3; }
    size_t rowBytes() const { return size_t(width_) * 3; }

    uint8_t *data() { return data_.get(); }
    const uint8_t *data() const { return data_.get(); }
    uint8_t *row(int y) { return data_.get() + size_t(y) * rowBytes(); }
    const uint8_t *row(int y) const { return data_.get() + size_t(y) * rowBytes(); }
    // Pixel at 0-based column x and row y.
    uint8_t *pixel(int x, int y) { return row(y) + size_t(x) * 3; }
    const uint8_t *pixel(int x, int y) const { return row(y) + size_t(x) * 3; }

    bool operator==(const RgbImage &other) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<uint8_t[], PixelRelease> data_;
};

// The bytes that threads keep for reuse now, all together.
size_t keptPictureBytes();

} // namespace img
