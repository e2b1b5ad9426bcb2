// The last error code belongs to the thread that set it: a file worked on a pool thread cannot
// change the error the window thread is about to show, nor see it.
#include "platform/imaging/lasterror.h"
#include "platform/runtime/workpool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

TEST(LastError, EachThreadKeepsItsOwn)
{
    rt::setWorkerCount(4);
    img::ISSetLastError(img::IS_ERR_BADJPG);
    std::vector<int> seenAtStart(8, -1);
    std::vector<int> seenAtEnd(8, -1);
    const auto caller = std::this_thread::get_id();
    rt::parallelFor(8, [&](int i) {
        if (std::this_thread::get_id() != caller) {
            seenAtStart[size_t(i)] = img::ISGetLastError() == img::IS_ERR_BADJPG ? 1 : 0;
        } else {
            seenAtStart[size_t(i)] = 0;
        }
        img::ISSetLastError(img::IS_ERR_BADPNG + i);
        std::this_thread::sleep_for(std::chrono::milliseconds(2)); // let the others run meanwhile
        seenAtEnd[size_t(i)] = img::ISGetLastError() == img::IS_ERR_BADPNG + i ? 1 : 0;
    }, 4);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(seenAtStart[size_t(i)], 0) << "item " << i << " saw the caller's error";
        EXPECT_EQ(seenAtEnd[size_t(i)], 1) << "item " << i << " lost its own error";
    }
    rt::setWorkerCount(0);
}
