#pragma once

#include <QHashFunctions>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace corvalen {

// An open-addressing hash index of positions into a sequence that the caller
// owns. It stores 4 bytes per slot and never a copy of a key: the caller
// hashes and compares keys by position, so a table of 100,000 names costs
// about 1 MB instead of a second hash table of strings.
class PositionTable {
public:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    // The position whose key equals the one looked for, or none.
    template <typename Equal> [[nodiscard]] std::size_t find(std::size_t hash, Equal equal) const
    {
        if (slots_.empty())
            return none;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = slots_[i];
            if (slot == 0)
                return none;
            if (equal(slot - 1))
                return slot - 1;
        }
    }

    // Points the slot that holds `old_position` at `new_position` (same key).
    void replace(std::size_t hash, std::size_t old_position, std::size_t new_position)
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            if (slots_[i] == old_position + 1) {
                slots_[i] = static_cast<std::uint32_t>(new_position + 1);
                return;
            }
        }
    }

    // Adds a position whose key is not in the table yet. hash_at(p) gives
    // the hash of the key at an earlier position, for growing.
    template <typename HashAt> void insert(std::size_t hash, std::size_t position, HashAt hash_at)
    {
        if (position >= UINT32_MAX)
            throw std::length_error("too many entries for one table");
        if ((count_ + 1) * 2 > slots_.size())
            grow(std::max<std::size_t>(16, slots_.size() * 2), hash_at);
        place(hash, static_cast<std::uint32_t>(position + 1));
        ++count_;
    }

    template <typename HashAt> void reserve(std::size_t n, HashAt hash_at)
    {
        std::size_t size = 16;
        while (size < n * 2)
            size *= 2;
        if (size > slots_.size())
            grow(size, hash_at);
    }

    // Keeps the slots, as a vector keeps its capacity, so that a table
    // filled again does not grow again.
    void clear()
    {
        std::fill(slots_.begin(), slots_.end(), 0);
        count_ = 0;
    }

    // Strings are hashed with the process's random seed, so a data file cannot
    // be made of names that all collide.
    static std::size_t seed() { return QHashSeed::globalSeed(); }

private:
    void place(std::size_t hash, std::uint32_t slot)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = hash & mask;
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }

    template <typename HashAt> void grow(std::size_t size, HashAt hash_at)
    {
        std::vector<std::uint32_t> old(size, 0);
        old.swap(slots_);
        for (const std::uint32_t slot : old) {
            if (slot != 0)
                place(hash_at(slot - 1), slot);
        }
    }

    std::vector<std::uint32_t> slots_; // position + 1; 0 is an empty slot
    std::size_t count_ = 0;
};

} // namespace corvalen
