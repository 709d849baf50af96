#pragma once

#include "catalogue/name_maps.h"
#include "catalogue/ordered_map.h"
#include "catalogue/position_table.h"

#include <QString>

#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace corvalen {

// A table from name to conversion factor that remembers the order in which
// keys were first set; setting a key again replaces its factor and keeps its
// place. Most keys are names of the language's ingredient list: those are
// held by their position in that list, so the table stores no string and no
// hash of its own for them.
class ConversionTable {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const QString &, double>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        const_iterator() = default;
        const_iterator(const ConversionTable *table, std::size_t i) : table_(table), i_(i) { }
        value_type operator*() const { return {table_->key_of(i_), table_->entries_[i_].factor}; }
        const_iterator &operator++()
        {
            ++i_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.i_ == b.i_; }

    private:
        const ConversionTable *table_ = nullptr;
        std::size_t i_ = 0;
    };

    ConversionTable() = default;
    // A table keyed mostly by the names of one list.
    explicit ConversionTable(std::shared_ptr<const NameIndex> names);

    void insert_or_assign(const QString &key, double factor);
    // Sets the factor of the list's name at `position`.
    void assign_at(qsizetype position, double factor);

    [[nodiscard]] const double *find(QStringView key) const;
    [[nodiscard]] bool contains(QStringView key) const { return find(key) != nullptr; }
    [[nodiscard]] double value(QStringView key, double fallback = 0.0) const
    {
        const double *found = find(key);
        return found ? *found : fallback;
    }

    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    void reserve(std::size_t n) { entries_.reserve(n); }
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, entries_.size()}; }

    friend bool operator==(const ConversionTable &a, const ConversionTable &b);

private:
    struct Entry {
        qsizetype key; // position in the list, or -1 - index into other_keys_
        double factor;
    };

    [[nodiscard]] const QString &key_of(std::size_t i) const;
    [[nodiscard]] qsizetype list_position(QStringView key) const;
    [[nodiscard]] std::size_t other_index(QStringView key, std::size_t hash) const;
    void set(std::int32_t &slot, qsizetype key, double factor);

    std::shared_ptr<const NameIndex> names_;
    std::vector<std::int32_t> entry_at_position_; // list position -> entry, -1
    std::vector<QString> other_keys_; // keys that are no name of the list
    std::vector<std::int32_t> entry_of_other_;
    PositionTable other_index_;
    std::vector<Entry> entries_; // in the order keys were first set
};

using ConversionTables = OrderedMap<QString, ConversionTable>; // language code -> table

} // namespace corvalen
