/*
 * Routes the global operator new and delete to malloc and free and adds one to a shared counter
 * for each request; nothing resets it, so a caller measures a stretch of code by subtracting two
 * readings.
 */
#include "heap_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every plain form is replaced together, so that each delete meets the new that made its memory.
namespace {
std::atomic<long> g_allocations{0};
void* counted(std::size_t n) noexcept {
  // Relaxed order is enough: the atomic addition loses no count between threads, and no other data
  // depends on it.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which countedOrThrow would take for exhausted memory.
  return std::malloc(n ? n : 1);
}
void* countedOrThrow(std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return countedOrThrow(n); }
void* operator new[](std::size_t n) { return countedOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace bench {

long heapAllocations() { return g_allocations.load(std::memory_order_relaxed); }

}  // namespace bench
