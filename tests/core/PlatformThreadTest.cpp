// Work cut into parts: every part runs once, failures come back to the
// caller, and parts may cut their own work again.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/thread.h"

TEST(PlatformThread, RunPartsRunsEveryPartOnceAndWaitsForAll)
{
    for (size_t parts : {0u, 1u, 2u, 7u, 40u}) {
        std::vector<std::atomic<int>> runs(parts);
        for (int again = 0; again < 20; ++again) {
            thread::RunParts(parts, [&](size_t part) { runs[part]++; });
        }
        for (size_t part = 0; part < parts; ++part) EXPECT_EQ(20, runs[part].load()) << parts << " parts";
    }
}

TEST(PlatformThread, AFailingPartIsThrownAgainAfterTheOthersEnded)
{
    std::atomic<int> ended{0};
    EXPECT_THROW(thread::RunParts(8,
                                  [&](size_t part) {
                                      if (part == 3) throw std::bad_alloc();
                                      ended++;
                                  }),
                 std::bad_alloc);
    EXPECT_EQ(7, ended.load());
    // The first failure by part number is the one thrown.
    try {
        thread::RunParts(4, [](size_t part) {
            if (part == 1) throw std::runtime_error("one");
            if (part == 2) throw std::runtime_error("two");
        });
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("one", e.what());
    }
}

TEST(PlatformThread, PartsMayRunPartsOfTheirOwn)
{
    std::atomic<int> inner{0};
    thread::RunParts(4, [&](size_t) { thread::RunParts(3, [&](size_t) { inner++; }); });
    EXPECT_EQ(12, inner.load());
}
