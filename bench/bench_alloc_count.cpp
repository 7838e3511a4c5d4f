/*
 * Replaces the plain, array and nothrow forms of global new and delete, so that each request
 * through them adds one to a shared counter before malloc serves it. Frees leave the counter
 * alone, so it only grows, and a caller subtracts two readings to get the allocations in between.
 */
#include "bench/bench_alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so it is ready for allocations made by other static constructors.
std::atomic<long> g_allocations{0};

void* counted_alloc(std::size_t n)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would take for a failure.
    return std::malloc(n ? n : 1);
}

}  // namespace

long bench_allocations() { return g_allocations.load(std::memory_order_relaxed); }

[[gnu::noinline]] void* operator new(std::size_t n)
{
    if (void* p = counted_alloc(n)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t n)
{
    if (void* p = counted_alloc(n)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t n, const std::nothrow_t&) noexcept
{
    return counted_alloc(n);
}
[[gnu::noinline]] void* operator new[](std::size_t n, const std::nothrow_t&) noexcept
{
    return counted_alloc(n);
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
