#pragma once

#include <QHash>

#include <cstddef>
#include <utility>
#include <vector>

namespace corvalen {

// A map that remembers the order in which keys were first put in. Setting a
// key again replaces its value but keeps its place, which is what the name
// maps, the conversion tables and the grid's rows all rely on.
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
        const auto found = index_.constFind(key);
        if (found != index_.cend()) {
            items_[*found].second = std::move(value);
            return;
        }
        index_.insert(key, items_.size());
        items_.emplace_back(key, std::move(value));
    }

    [[nodiscard]] bool contains(const K &key) const { return index_.contains(key); }

    [[nodiscard]] const V *find(const K &key) const
    {
        const auto found = index_.constFind(key);
        return found == index_.cend() ? nullptr : &items_[*found].second;
    }

    V *find(const K &key)
    {
        const auto found = index_.constFind(key);
        return found == index_.cend() ? nullptr : &items_[*found].second;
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
        index_.reserve(static_cast<qsizetype>(n));
    }

    [[nodiscard]] const_iterator begin() const { return items_.begin(); }
    [[nodiscard]] const_iterator end() const { return items_.end(); }

    friend bool operator==(const OrderedMap &a, const OrderedMap &b) { return a.items_ == b.items_; }

private:
    std::vector<value_type> items_;
    QHash<K, std::size_t> index_;
};

} // namespace corvalen
