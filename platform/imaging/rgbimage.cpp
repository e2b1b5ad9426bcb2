#include "platform/imaging/rgbimage.h"

#include "platform/imaging/largebuffer.h"
#include "platform/imaging/lasterror.h"

#include <cstring>
#include <new>

namespace img {

bool RgbImage::sizeAllowed(int64_t width, int64_t height)
{
    return width >= 1 && height >= 1 && width <= maxImageSide && height <= maxImageSide
           && width * height <= maxImagePixels;
}

RgbImage RgbImage::create(int width, int height)
{
    RgbImage image;
    if (!sizeAllowed(width, height)) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return image;
    }
    const size_t bytes = size_t(width) * size_t(height) * 3;
    image.data_.reset(new (std::nothrow) uint8_t[bytes]);
    if (!image.data_) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return image;
    }
    adviseLargeBuffer(image.data_.get(), bytes);
    image.width_ = width;
    image.height_ = height;
    return image;
}

RgbImage RgbImage::filled(int width, int height, uint8_t r, uint8_t g, uint8_t b)
{
    RgbImage image = create(width, height);
    if (image.isNull())
        return image;
    uint8_t *p = image.data();
    const size_t n = size_t(width) * size_t(height);
    if (r == g && g == b) {
        std::memset(p, r, n * 3);
    } else {
        for (size_t i = 0; i < n; ++i, p += 3) {
            p[0] = r;
            p[1] = g;
            p[2] = b;
        }
    }
    return image;
}

RgbImage RgbImage::fromData(int width, int height, const uint8_t *data)
{
    RgbImage image = create(width, height);
    if (!image.isNull() && data)
        std::memcpy(image.data(), data, image.byteSize());
    return image;
}

RgbImage::RgbImage(const RgbImage &other)
{
    *this = other;
}

RgbImage &RgbImage::operator=(const RgbImage &other)
{
    if (this == &other)
        return *this;
    if (other.isNull()) {
        data_.reset();
        width_ = height_ = 0;
        return *this;
    }
    RgbImage copy = fromData(other.width_, other.height_, other.data());
    *this = std::move(copy);
    return *this;
}

RgbImage::RgbImage(RgbImage &&other) noexcept
    : width_(other.width_), height_(other.height_), data_(std::move(other.data_))
{
    other.width_ = other.height_ = 0;
}

RgbImage &RgbImage::operator=(RgbImage &&other) noexcept
{
    if (this != &other) {
        data_ = std::move(other.data_);
        width_ = other.width_;
        height_ = other.height_;
        other.width_ = other.height_ = 0;
    }
    return *this;
}

bool RgbImage::operator==(const RgbImage &other) const
{
    if (width_ != other.width_ || height_ != other.height_)
        return false;
    if (isNull() || other.isNull())
        return isNull() == other.isNull();
    return std::memcmp(data(), other.data(), byteSize()) == 0;
}

} // namespace img
