// The counting operator new and its matching deletes (the aligned forms stay the library's).
#include "alloc_count.h"

#include <cstdlib>
#include <new>

namespace {

// One count per thread, so `++count` needs no lock and other threads' allocations stay out.
thread_local std::uint64_t count = 0;

void* allocate(std::size_t n) {
    ++count;
    // malloc(0) may return null, which would read as failure here, so zero bytes becomes one.
    if (void* p = std::malloc(n != 0 ? n : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

std::uint64_t bench::allocations() {
    return count;
}

void* operator new(std::size_t n) {
    return allocate(n);
}

void* operator new[](std::size_t n) {
    return allocate(n);
}

// Cannot go through allocate(): its bad_alloc would leave a noexcept function and terminate.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++count;
    return std::malloc(n != 0 ? n : 1);
}

void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    ++count;
    return std::malloc(n != 0 ? n : 1);
}

// Frees leave the count alone: it only rises.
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
