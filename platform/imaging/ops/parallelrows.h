// Splits the rows of one operation over the machine's cores. Each band is computed exactly as it
// would be alone, so the result never depends on the number of threads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

namespace img {

// Calls work(firstRow, endRow) over [0, rows) in contiguous bands. Runs inline when the job is
// small (costPerRow * rows below a few hundred thousand units), where threads cost more than
// they save.
template <typename Work>
void parallelRows(int rows, int64_t costPerRow, Work &&work)
{
    if (rows <= 0)
        return;
    constexpr int64_t minCostPerThread = 200000;
    const int64_t total = int64_t(rows) * std::max<int64_t>(costPerRow, 1);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int64_t byCost = total / minCostPerThread;
    const int threads = int(std::clamp<int64_t>(byCost, 1, std::min<int64_t>(cores, rows)));
    if (threads <= 1) {
        work(0, rows);
        return;
    }
    std::vector<std::thread> pool;
    pool.reserve(size_t(threads - 1));
    const int band = (rows + threads - 1) / threads;
    for (int t = 1; t < threads; ++t) {
        const int first = t * band;
        const int end = std::min(rows, first + band);
        if (first >= end)
            break;
        try {
            pool.emplace_back([&work, first, end] { work(first, end); });
        } catch (const std::system_error &) {
            // No thread to be had: this thread does the band itself.
            work(first, end);
        }
    }
    work(0, std::min(rows, band));
    for (auto &thread : pool)
        thread.join();
}

} // namespace img
