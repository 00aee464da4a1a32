// Allocations that fail on purpose, to test what the program does when
// memory runs out. The test program that links AllocationFaults.cpp has its
// own operator new; it fails one allocation of the thread that asked, the
// one after a given number of successes there, as memory that runs out for
// a moment would: the out-of-memory message after it can still be shown.
#pragma once

#include <cstddef>

namespace testing_support {

// While an instance lives, the allocation of this thread that follows
// `successes` successful ones throws std::bad_alloc (the nothrow forms give
// null); every other allocation succeeds.
class FailingAllocations {
public:
    explicit FailingAllocations(size_t successes);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // Whether the failing allocation has come.
    bool Failed() const;
};

}  // namespace testing_support
