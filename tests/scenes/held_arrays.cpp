/*
 * Replaces the program's array new and delete with malloc and free that keep an atomic count of
 * live blocks, which tests read before and after a scene.
 */
#include "held_arrays.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> held{0};
}  // namespace

long held_arrays() { return held.load(); }

void* operator new[](std::size_t size) {
    // malloc(0) may return null, which would look like a failure here.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    ++held;
    return block;
}

void operator delete[](void* block) noexcept {
    if (block != nullptr) {
        --held;
        std::free(block);
    }
}

// Forwards to the unsized form, so a block is counted down once.
void operator delete[](void* block, std::size_t) noexcept { operator delete[](block); }
