// The replaced operator new and delete of a test program (see
// AllocationFaults.h). Every form that pairs with malloc and free is
// replaced, so that the sanitizers see matching pairs; the aligned forms
// are left to the runtime, which pairs them itself.
#include "tests/support/AllocationFaults.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread: whether a failure is armed, the successes before it, whether
// it came.
thread_local bool armed = false;
thread_local size_t left = 0;
thread_local bool failed = false;

bool ShouldFail()
{
    if (!armed) return false;
    if (left > 0) {
        --left;
        return false;
    }
    armed = false;
    failed = true;
    return true;
}

void* Allocate(size_t size)
{
    if (ShouldFail()) throw std::bad_alloc();
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* AllocateOrNull(size_t size) noexcept
{
    if (ShouldFail()) return nullptr;
    return std::malloc(size ? size : 1);
}

}  // namespace

namespace testing_support {

FailingAllocations::FailingAllocations(size_t successes)
{
    armed = true;
    left = successes;
    failed = false;
}

FailingAllocations::~FailingAllocations() { armed = false; }

bool FailingAllocations::Failed() const { return failed; }

}  // namespace testing_support

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
