// The stored-value parser: never crashes, and whatever it accepts encodes and parses back to
// the same encoding.
#include "platform/runtime/serialize.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    rt::Value value;
    if (!rt::deserialize(bytes, value))
        return 0;
    const QByteArray encoded = rt::serialize(value);
    rt::Value again;
    if (!rt::deserialize(encoded, again))
        std::abort();
    if (rt::serialize(again) != encoded)
        std::abort();
    if (!rt::looksSerialized(encoded))
        std::abort();
    return 0;
}
