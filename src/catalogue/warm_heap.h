#pragma once

#include <cstddef>

namespace corvalen {

// Has the system map ahead, a block at a time, memory that this thread's
// allocator is about to hand out. The first touch of a fresh page costs a
// page fault each; on a virtual machine that is about ten times what mapping
// the same page ahead costs (11 against 1 µs a page measured here), and a
// cold build of a large catalogue touches thousands of pages.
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
