#include "catalogue/warm_heap.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace corvalen {

WarmHeap::WarmHeap(std::size_t bytes)
{
    // Below the size that malloc serves with a mapping of its own, so that
    // the blocks come from this thread's heap.
    constexpr std::size_t block = 64 * 1024;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t wanted = (bytes + block - 1) / block;
    if (wanted == 0)
        return;
    // Short of memory, nothing is warmed and nothing thrown.
    const std::unique_ptr<void *[]> blocks(new (std::nothrow) void *[wanted]);
    if (!blocks)
        return;
    std::size_t count = 0;
    while (count < wanted) {
        void *memory = std::malloc(block);
        if (!memory)
            break;
        blocks[count++] = memory;
        // Only whole pages inside the block: the memory around it is not ours.
        const auto start = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) & ~(page - 1);
        const auto end = (reinterpret_cast<std::uintptr_t>(memory) + block) & ~(page - 1);
        // A kernel without this advice (before Linux 5.14) refuses it; the
        // pages then fault in as they are used, as without this object.
        if (end > start && ::madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE) != 0)
            break;
    }
    if (count == 0)
        return;
    fence_ = blocks[count - 1];
    for (std::size_t i = 0; i + 1 < count; ++i)
        std::free(blocks[i]);
}

WarmHeap::~WarmHeap()
{
    std::free(fence_);
}

} // namespace corvalen
