/*
 * Allocates, copies and recycles pixel memory. create gets its buffer from takeBuffer, and
 * PixelRelease, carrying the buffer's real capacity, later parks it in the freeing thread's
 * KeptBuffer or deletes it. The atomic keptBytes sums what the threads have parked, so each path
 * that parks, takes or drops a buffer must adjust it by that same capacity. Filling and copying go
 * through create, which keeps the size limits and the error reporting in one place.
 */
#include "platform/imaging/rgbimage.h"

#include "platform/imaging/largebuffer.h"
#include "platform/imaging/lasterror.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <algorithm>
#include <cstring>
#include <new>

#include <unistd.h>

namespace img {

namespace {

// Below this a picture's memory comes from the allocator's own free lists anyway.
constexpr size_t keepFrom = size_t(8) << 20;

// The most that all threads keep together: a sixteenth of the memory, at most 1 GiB (fifteen
// workers' 24-megapixel pictures).
size_t keepBound()
{
    static const size_t bound = [] {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        // When sysconf fails the memory counts as 0, the bound becomes 0 and nothing is kept. With
        // 8 GiB the bound is 512 MiB; from 16 GiB on it is the full 1 GiB.
        const uint64_t memory = pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
        return size_t(std::min<uint64_t>(memory / 16, uint64_t(1) << 30));
    }();
    return bound;
}

// Counts parked buffers only; one that an image is using is not included.
std::atomic<size_t> keptBytes{0};

// One thread's kept buffer, freed when the thread ends.
struct KeptBuffer {
    uint8_t *data = nullptr;
    size_t capacity = 0;

    ~KeptBuffer() { drop(); }
    void drop()
    {
        if (!data)
            return;
        delete[] data;
        keptBytes -= capacity;
        data = nullptr;
        capacity = 0;
    }
};

thread_local KeptBuffer kept;

// Only worker threads keep a buffer: the window thread lives as long as the program, and what
// it kept would stay for good.
bool mayKeep()
{
    // Without an application object there is no window thread to tell apart, so any thread may
    // keep.
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() != app->thread();
}

// The thread's kept buffer when it fits bytes without wasting more than a quarter, else a new
// one (the kept buffer, of another size, is freed first).
uint8_t *takeBuffer(size_t bytes, size_t &capacity)
{
    // Small requests pass by and leave the kept buffer for the next large picture.
    if (bytes >= keepFrom && kept.data) {
        // A 6000 x 4000 picture needs 72,000,000 bytes and accepts a kept buffer of up to
        // 90,000,000.
        if (kept.capacity >= bytes && kept.capacity - bytes <= bytes / 4) {
            uint8_t *data = kept.data;
            // The real capacity is handed on rather than bytes, or the sum in keptBytes would go
            // wrong when the buffer is parked again.
            capacity = kept.capacity;
            keptBytes -= kept.capacity;
            // Ownership passes to the caller; left set, the pointer would be freed a second time
            // at thread end.
            kept.data = nullptr;
            kept.capacity = 0;
            return data;
        }
        kept.drop();
    }
    capacity = bytes;
    auto *data = new (std::nothrow) uint8_t[bytes];
    adviseLargeBuffer(data, bytes);
    return data;
}

} // namespace

size_t keptPictureBytes()
{
    return keptBytes.load();
}

void PixelRelease::operator()(uint8_t *data) const
{
    if (!data)
        return;
    if (capacity >= keepFrom && !kept.data && mayKeep()) {
        // Room is reserved in the shared count before the buffer is parked. A failed exchange
        // reloads before, so the bound is tested again against what other threads added meanwhile.
        size_t before = keptBytes.load();
        while (before + capacity <= keepBound())
            if (keptBytes.compare_exchange_weak(before, before + capacity)) {
                kept.data = data;
                kept.capacity = capacity;
                return;
            }
    }
    delete[] data;
}

bool RgbImage::sizeAllowed(int64_t width, int64_t height)
{
    // The sides are tested first, so the product is at most 2^40 and cannot overflow.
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
    size_t capacity = 0;
    uint8_t *data = takeBuffer(bytes, capacity);
    if (!data) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return image;
    }
    image.data_ = std::unique_ptr<uint8_t[], PixelRelease>(data, PixelRelease{capacity});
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
    // Equal channels make every byte the same, which lets memset do the work.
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
    // With data null the image keeps the uninitialised pixels from create.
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
    // The copy is completed before the old pixels go, so both exist for a moment. If the
    // allocation fails, this image becomes null and the last error is set.
    RgbImage copy = fromData(other.width_, other.height_, other.data());
    *this = std::move(copy);
    return *this;
}

RgbImage::RgbImage(RgbImage &&other) noexcept
    : width_(other.width_), height_(other.height_), data_(std::move(other.data_))
{
    // The move has already emptied data_; clearing the sizes makes other a proper null image.
    other.width_ = other.height_ = 0;
}

RgbImage &RgbImage::operator=(RgbImage &&other) noexcept
{
    if (this != &other) {
        // Releases the old buffer with its own capacity before the PixelRelease of other is taken
        // over.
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
