#pragma once

#include "catalogue/position_table.h"
#include "catalogue/tables.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace corvalen {

// One language's list of names with an index from each name to its last
// position. The five maps from that language all share it.
class NameIndex {
public:
    explicit NameIndex(NameList names);

    [[nodiscard]] const NameList &names() const { return names_; }
    [[nodiscard]] qsizetype size() const { return names_.size(); }
    // Whether position i is the first place of its name.
    [[nodiscard]] bool is_first(qsizetype i) const { return previous_.empty() || previous_[std::size_t(i)] < 0; }
    // The last position below `limit` that holds the name, or -1.
    [[nodiscard]] qsizetype last_below(QStringView name, qsizetype limit) const;
    [[nodiscard]] bool has_repeats() const { return !previous_.empty(); }
    // The first position whose name stood earlier in the list, or -1.
    [[nodiscard]] qsizetype first_repeat() const;

private:
    NameList names_;
    PositionTable last_;
    std::vector<std::int32_t> previous_; // position -> previous place of its name, -1; empty when no name repeats
};

// The name map for a pair (S, T), read straight from the two lists: S's i-th
// name pairs with T's i-th for every position both lists have; a source name
// stands at its first place and maps to the partner of its last paired place.
class NameMap {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::pair<const QString &, const QString &>;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        const_iterator() = default;
        const_iterator(const NameMap *map, qsizetype i) : map_(map), i_(i) { }
        value_type operator*() const { return {map_->source_->names()[i_], *map_->find_at(i_)}; }
        const_iterator &operator++()
        {
            do
                ++i_;
            while (i_ < map_->paired_ && !map_->source_->is_first(i_));
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.i_ == b.i_; }

    private:
        const NameMap *map_ = nullptr;
        qsizetype i_ = 0;
    };

    NameMap() = default;
    NameMap(std::shared_ptr<const NameIndex> source, std::shared_ptr<const NameIndex> target);

    // The partner of a source name, or nullptr when the map lacks it.
    [[nodiscard]] const QString *find(QStringView name) const;
    [[nodiscard]] bool contains(QStringView name) const { return find(name) != nullptr; }
    [[nodiscard]] QString value(QStringView name, const QString &fallback = QString()) const
    {
        const QString *found = find(name);
        return found ? *found : fallback;
    }
    // The position in the target list of the partner of the source name that
    // first stands at `position`, or -1 when the map lacks that name.
    [[nodiscard]] qsizetype partner_position_of_first(qsizetype position) const;

    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] const_iterator begin() const { return {this, paired_ > 0 ? 0 : paired_}; }
    [[nodiscard]] const_iterator end() const { return {this, paired_}; }
    [[nodiscard]] const NameList &source_names() const;
    [[nodiscard]] const NameList &target_names() const;

    friend bool operator==(const NameMap &a, const NameMap &b);

private:
    [[nodiscard]] const QString *find_at(qsizetype first_position) const;

    std::shared_ptr<const NameIndex> source_;
    std::shared_ptr<const NameIndex> target_;
    qsizetype paired_ = 0;
    std::size_t size_ = 0;
};

// The 30 maps between six languages, each a view over two lists, so six
// indexes serve them all. Looked up by (source, target) like a hash table.
class NameMaps {
public:
    using const_iterator = const NameMap *;

    NameMaps() = default;
    explicit NameMaps(const LanguageLists &lists);

    [[nodiscard]] const NameMap *find(const LanguagePair &pair) const;
    [[nodiscard]] const_iterator constFind(const LanguagePair &pair) const
    {
        const NameMap *found = find(pair);
        return found ? found : cend();
    }
    [[nodiscard]] bool contains(const LanguagePair &pair) const { return find(pair) != nullptr; }
    [[nodiscard]] NameMap value(const LanguagePair &pair) const
    {
        const NameMap *found = find(pair);
        return found ? *found : NameMap();
    }
    [[nodiscard]] qsizetype size() const { return qsizetype(maps_.size()); }
    // The index of a language's list, shared by the maps from it; null for an
    // unknown language.
    [[nodiscard]] std::shared_ptr<const NameIndex> index_of(const QString &language) const;
    [[nodiscard]] const_iterator begin() const { return maps_.data(); }
    [[nodiscard]] const_iterator end() const { return maps_.data() + maps_.size(); }
    [[nodiscard]] const_iterator cbegin() const { return begin(); }
    [[nodiscard]] const_iterator cend() const { return end(); }

    friend bool operator==(const NameMaps &a, const NameMaps &b)
    {
        return a.languages_ == b.languages_ && a.maps_ == b.maps_;
    }

private:
    QStringList languages_;
    std::vector<std::shared_ptr<const NameIndex>> indexes_; // per language
    std::vector<NameMap> maps_; // (source, target) in the lists' order, source != target
};

// The map for every ordered pair of two different languages, pairing the
// lists position by position up to the end of the shorter one.
NameMaps build_name_maps(const LanguageLists &lists);

// The map for a pair of languages, or nullptr when source and target are
// the same language: then every name maps to itself.
const NameMap *name_map(const NameMaps &maps, const QString &source, const QString &target);

// A name through such a map: its partner, or the name itself where there is
// no map (same language) or the map lacks it.
QString translate_name(const NameMap *map, const QString &name);

} // namespace corvalen
