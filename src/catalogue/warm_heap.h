#pragma once

#include <cstddef>

namespace corvalen {

// Has the system map ahead, a block at a time, memory that this thread's
// allocator is about to hand out. The first touch of a fresh page costs a
// page fault each, and a cold build of a large catalogue touches thousands
// of pages. On the virtual machine measured here a fresh page took 11 µs;
// mapped ahead, 1 µs to map and 5 µs at its first touch, which the machine
// still traps. Touching fewer pages is what saves the rest.
//
// The blocks go back to the allocator at once, all but the last: that one
// stays at the top of the heap while the object lives, so the allocator
// hands the others out again instead of giving them back to the system.
// With an allocator that keeps no heap this way, the work is only wasted.
class WarmHeap {
public:
    explicit WarmHeap(std::size_t bytes);
    ~WarmHeap();
    WarmHeap(const WarmHeap &) = delete;
    WarmHeap &operator=(const WarmHeap &) = delete;

private:
    void *fence_ = nullptr;
};

} // namespace corvalen
