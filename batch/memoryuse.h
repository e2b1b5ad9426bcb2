// How much dynamic memory the program has in use, for the batch progress window.
#pragma once

#include <cstdint>

// Bytes allocated on the heap at this moment; 0 where the platform cannot tell.
std::uint64_t dynamicMemoryInUse();
