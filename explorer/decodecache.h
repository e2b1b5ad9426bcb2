// The thumbnail grid's cache of decodes larger than a thumbnail, so that a change of the box
// shrinks a picture again instead of reading its file again. It counts the bytes of the pixels it
// holds and never holds more than its bound: the picture used longest ago goes first, and one
// larger than the whole bound is not kept. Used from the window thread only.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QHash>
#include <QString>

#include <cstddef>
#include <list>
#include <utility>

class DecodeCache {
public:
    // 32 MiB: about thirty 750 x 500 decodes (a page of camera JPEGs read at a reduced scale),
    // and with the rows' own thumbnails a grid stays well under 64 MB for any folder.
    static constexpr size_t DefaultBound = size_t(32) << 20;

    explicit DecodeCache(size_t bound = DefaultBound) : bound_(bound) {}

    size_t bound() const { return bound_; }
    size_t bytes() const { return bytes_; }
    int count() const { return int(entries_.size()); }

    // The picture kept for key, or nullptr; a hit makes it the most recently used.
    const img::RgbImage *find(const QString &key)
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return nullptr;
        entries_.splice(entries_.begin(), entries_, it.value());
        return &entries_.front().second;
    }

    // As find, leaving the order of use alone.
    const img::RgbImage *peek(const QString &key) const
    {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &it.value()->second;
    }

    // Keeps image for key in place of what was kept for it, dropping the least recently used
    // pictures until the bound holds.
    void put(const QString &key, img::RgbImage image)
    {
        remove(key);
        const size_t size = image.byteSize();
        if (image.isNull() || size > bound_)
            return;
        while (!entries_.empty() && bytes_ + size > bound_)
            remove(entries_.back().first);
        entries_.emplace_front(key, std::move(image));
        index_.insert(key, entries_.begin());
        bytes_ += size;
    }

    // Hands over the picture kept for key and forgets it; none when nothing is kept.
    img::RgbImage take(const QString &key)
    {
        auto it = index_.find(key);
        if (it == index_.end())
            return {};
        img::RgbImage image = std::move(it.value()->second);
        bytes_ -= image.byteSize();
        entries_.erase(it.value());
        index_.erase(it);
        return image;
    }

    void remove(const QString &key) { take(key); }

    void clear()
    {
        entries_.clear();
        index_.clear();
        bytes_ = 0;
    }

private:
    using Entry = std::pair<QString, img::RgbImage>;
    size_t bound_;
    size_t bytes_ = 0;
    std::list<Entry> entries_;
    QHash<QString, std::list<Entry>::iterator> index_;
};
