// How much dynamic memory the program has in use, for the batch progress window, and how much
// the machine has, for the batch run's budget.
#pragma once

#include <cstdint>

// Bytes allocated on the heap at this moment; 0 where the platform cannot tell.
std::uint64_t dynamicMemoryInUse();

// Bytes of physical memory of the machine; 0 where the platform cannot tell.
std::uint64_t physicalMemory();
