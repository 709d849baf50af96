#pragma once

#include "catalogue/position_table.h"

#include <QHash>

#include <cstddef>
#include <utility>
#include <vector>

namespace corvalen {

// A map that remembers the order in which keys were first put in. Setting a
// key again replaces its value but keeps its place, which is what the
// conversion tables, the recipes and the grid's rows all rely on. The index
// holds positions only, so each key is stored once.
template <typename K, typename V> class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items)
    {
        for (const auto &item : items)
            insert_or_assign(item.first, item.second);
    }

    void insert_or_assign(const K &key, V value)
    {
        const std::size_t hash = hash_of(key);
        const std::size_t found = position(hash, key);
        if (found != PositionTable::none) {
            items_[found].second = std::move(value);
            return;
        }
        index_.insert(hash, items_.size(), [this](std::size_t p) { return hash_of(items_[p].first); });
        items_.emplace_back(key, std::move(value));
    }

    // Puts in every item of `later`, in its order, as insert_or_assign
    // would, moving the values; `later` is left empty.
    void merge(OrderedMap &&later)
    {
        for (auto &[key, value] : later.items_)
            insert_or_assign(key, std::move(value));
        later.clear();
    }

    [[nodiscard]] bool contains(const K &key) const { return position(hash_of(key), key) != PositionTable::none; }

    [[nodiscard]] const V *find(const K &key) const
    {
        const std::size_t found = position(hash_of(key), key);
        return found == PositionTable::none ? nullptr : &items_[found].second;
    }

    V *find(const K &key)
    {
        const std::size_t found = position(hash_of(key), key);
        return found == PositionTable::none ? nullptr : &items_[found].second;
    }

    // The value under the key, or a default-constructed one when it is absent.
    [[nodiscard]] V value(const K &key, const V &fallback = V()) const
    {
        const V *found = find(key);
        return found ? *found : fallback;
    }

    [[nodiscard]] std::vector<K> keys() const
    {
        std::vector<K> result;
        result.reserve(items_.size());
        for (const auto &item : items_)
            result.push_back(item.first);
        return result;
    }

    [[nodiscard]] std::size_t size() const { return items_.size(); }
    [[nodiscard]] bool empty() const { return items_.empty(); }
    void clear()
    {
        items_.clear();
        index_.clear();
    }
    void reserve(std::size_t n)
    {
        items_.reserve(n);
        index_.reserve(n, [this](std::size_t p) { return hash_of(items_[p].first); });
    }

    [[nodiscard]] const_iterator begin() const { return items_.begin(); }
    [[nodiscard]] const_iterator end() const { return items_.end(); }

    friend bool operator==(const OrderedMap &a, const OrderedMap &b) { return a.items_ == b.items_; }

private:
    static std::size_t hash_of(const K &key) { return qHash(key, PositionTable::seed()); }

    [[nodiscard]] std::size_t position(std::size_t hash, const K &key) const
    {
        return index_.find(hash, [&](std::size_t p) { return items_[p].first == key; });
    }

    std::vector<value_type> items_;
    PositionTable index_;
};

} // namespace corvalen
