/*
 * Replaces the global new and delete operators with versions built on malloc, aligned_alloc and
 * free, and counts calls to new while a thread's flag is set. CountAllocations raises the flag and
 * reports the growth of a running total that is not reset. Both are per thread, so a scope must
 * open, be read and close on one thread.
 */
#include "support/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool g_counting = false;
thread_local size_t g_allocations = 0;

void* Allocate(std::size_t size) {
    if (g_counting) ++g_allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (g_counting) ++g_allocations;
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment for aligned_alloc: 20 bytes at 16 become (20 + 15)
    // / 16 * 16 = 32.
    const std::size_t rounded = ((size ? size : 1) + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counted before the attempt, so a request that ends in null counts too.
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace nba::testing {

CountAllocations::CountAllocations() : startCount_(g_allocations), wasCounting_(g_counting) {
    g_counting = true;
}
CountAllocations::~CountAllocations() {
    // Restoring the earlier flag, not false, lets an outer scope go on counting after an inner one
    // closes.
    g_counting = wasCounting_;
}
size_t CountAllocations::count() const {
    return g_allocations - startCount_;
}

}  // namespace nba::testing
