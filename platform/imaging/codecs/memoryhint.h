// Asks the system to back a large, freshly allocated pixel buffer with huge pages where it can:
// a full-size decode otherwise spends a good part of its time in page faults.
#pragma once

#include <cstddef>

namespace img::codec {

void adviseLargeBuffer(void *data, size_t size);

} // namespace img::codec
