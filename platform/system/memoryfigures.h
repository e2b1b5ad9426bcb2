// What the system tells of memory: how much the program's heap holds, for the batch progress
// window, and how much the machine has, for the job runner's budget.
#pragma once

#include <cstdint>

namespace sys {

// Bytes allocated on the heap at this moment; 0 where the platform cannot tell.
std::uint64_t heapBytesInUse();

// Bytes of physical memory of the machine; 0 where the platform cannot tell.
std::uint64_t physicalMemory();

} // namespace sys
