// Splits the rows of one operation over the program's worker pool. Each band is computed exactly
// as it would be alone, so the result never depends on the number of threads.
#pragma once

#include "platform/runtime/workpool.h"

#include <algorithm>
#include <cstdint>

namespace img {

// Calls work(firstRow, endRow) over [0, rows) in contiguous bands. Runs inline when the job is
// small (costPerRow * rows below a few hundred thousand units), where threads cost more than
// they save. Called from a pool task (a batch worker), the calling thread does the bands that no
// idle worker takes, so nested use neither oversubscribes the machine nor waits on queued work.
template <typename Work>
void parallelRows(int rows, int64_t costPerRow, Work &&work)
{
    if (rows <= 0)
        return;
    constexpr int64_t minCostPerThread = 200000;
    const int64_t total = int64_t(rows) * std::max<int64_t>(costPerRow, 1);
    const int64_t byCost = total / minCostPerThread;
    const int threads = int(std::clamp<int64_t>(byCost, 1, std::min<int64_t>(rt::workerCount(), rows)));
    if (threads <= 1) {
        work(0, rows);
        return;
    }
    const int band = (rows + threads - 1) / threads;
    const int bands = (rows + band - 1) / band;
    rt::parallelFor(bands, [&](int b) { work(b * band, std::min(rows, (b + 1) * band)); }, threads);
}

} // namespace img
