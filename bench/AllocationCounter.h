#pragma once
// Counts heap allocations in a benchmark by replacing the global operator
// new. Replacements may not be inline, so include this from exactly one file
// of each benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

// The benchmarks are single-threaded; the atomic only keeps the count well defined.
inline std::atomic<long> allocations{0};

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
