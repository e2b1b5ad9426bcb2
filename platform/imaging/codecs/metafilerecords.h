// The record tables of the WMF and EMF players: each record type names one small function of
// its family (objects, drawing, bitmaps, text, state, clipping, paths), found by a look-up
// instead of a switch.
#pragma once

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/codecs/metafileplayer.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace img::codec {

// One record as the loop found it: whole (its size checked against the file), parameters not.
struct MetafileRecord {
    const ByteView &v;
    uint32_t type; // EMF record type, WMF function number
    size_t at;     // the record's first byte; EMF offsets inside a record count from here
    size_t p;      // first parameter
    size_t end;    // one past the record's last byte

    size_t params() const { return end - p; }
    bool need(size_t bytes) const { return params() >= bytes; }
};

using RecordPlay = void (*)(MetafilePlayer &player, const MetafileRecord &record);

struct RecordEntry {
    uint32_t type = 0;
    RecordPlay play = nullptr;
};

// A record without parameters that makes one call (SAVEDC, BEGINPATH ...), the same in both formats.
template <void (MetafilePlayer::*Call)()>
void playCall(MetafilePlayer &player, const MetafileRecord &)
{
    (player.*Call)();
}

// Entries spread over Slots by type modulo Slots; two types in one slot do not compile, and a
// type is only found under its full number, so an unknown record is never mistaken for another.
template <size_t Slots>
class RecordTable {
public:
    template <size_t N>
    consteval explicit RecordTable(const RecordEntry (&entries)[N])
    {
        for (const RecordEntry &entry : entries) {
            Slot &slot = slots_[entry.type % Slots];
            if (slot.used)
                throw "two record types share a slot";
            slot = {entry.type, entry.play, true};
        }
    }

    // The function playing the type; null for a record that is not drawn.
    RecordPlay find(uint32_t type) const
    {
        const Slot &slot = slots_[type % Slots];
        return slot.used && slot.type == type ? slot.play : nullptr;
    }

private:
    struct Slot {
        uint32_t type = 0;
        RecordPlay play = nullptr;
        bool used = false;
    };
    std::array<Slot, Slots> slots_{};
};

} // namespace img::codec
