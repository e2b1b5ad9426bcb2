// Advice to the system about the large pixel buffers of images: where it can, their memory is
// mapped in large pages, so that filling a camera-sized picture takes a few dozen page faults
// instead of thousands, and walking it by columns (quarter turns) misses the address cache less.
#pragma once

#include <cstddef>

namespace img {

// Called on a buffer just allocated and not yet written; does nothing where it cannot help.
void adviseLargeBuffer(void *data, size_t bytes);

} // namespace img
