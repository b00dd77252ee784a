#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Test-only instrumentation: this binary's global operator new records the largest request.
// Kept in its own file so that the compiler never sees these definitions inlined next to
// the code that calls them.
namespace {
std::atomic<std::size_t> g_largest{0};
}

void resetLargestAllocation() { g_largest = 0; }
std::size_t largestAllocation() { return g_largest.load(); }

void *operator new(std::size_t size)
{
    std::size_t seen = g_largest.load();
    while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
    }
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
