// Measures the most heap memory held at once while a probe is alive, through the sanitizer
// runtime's allocation hooks. Without the sanitizers there are no hooks: available() is false
// and tests skip their memory checks (they still check results).
#pragma once

#include <cstddef>

namespace imagingtest {

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe &) = delete;
    AllocationProbe &operator=(const AllocationProbe &) = delete;

    static bool available();
    // The highest count of bytes allocated since the probe started and not yet freed.
    size_t peakBytes() const;
    // The largest single allocation since the probe started.
    size_t largestBytes() const;
};

} // namespace imagingtest
