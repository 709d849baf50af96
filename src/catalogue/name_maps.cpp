/*
 * Turns parallel lists of names, one per language, into lookups from a name in one language to its
 * partner in another. Each list is indexed once by hash, and every map from or to that language
 * shares the index, so a map holds no names of its own. A lookup finds the source name's last
 * place within the stretch both lists cover and reads the target list at that position. The
 * indexes are const once built, and the maps keep them alive through shared pointers.
 */
#include "catalogue/name_maps.h"

#include <stdexcept>

namespace corvalen {

namespace {

std::size_t hash_of(QStringView name)
{
    return qHash(name, PositionTable::seed());
}

} // namespace

NameIndex::NameIndex(NameList names) : names_(std::move(names))
{
    // Positions are stored as 32-bit integers in previous_, so a longer list could not be linked.
    if (names_.size() >= INT32_MAX)
        throw std::length_error("too many names in one list");
    // Read through a const reference: a non-const [] would copy the list,
    // which the caller's list still shares.
    const NameList &list = names_;
    auto hash_at = [&list](std::size_t p) { return hash_of(list[qsizetype(p)]); };
    last_.reserve(std::size_t(list.size()), hash_at);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString &name = list[i];
        const std::size_t hash = hash_of(name);
        // Comparing the names as well keeps two names with the same hash apart.
        const std::size_t earlier = last_.find(hash, [&](std::size_t p) { return list[qsizetype(p)] == name; });
        if (earlier == PositionTable::none) {
            last_.insert(hash, std::size_t(i), hash_at);
            continue;
        }
        // Allocated at the first repeat only, since an empty previous_ is what tells has_repeats()
        // that all names differ.
        if (previous_.empty())
            previous_.assign(std::size_t(names_.size()), -1);
        previous_[std::size_t(i)] = std::int32_t(earlier);
        // The table moves on to the newest place, so each link leads to the nearest earlier one.
        // For a, b, a, a the links are -1, -1, 0, 2 and the table holds 3 for a.
        last_.replace(hash, earlier, std::size_t(i));
    }
}

qsizetype NameIndex::last_below(QStringView name, qsizetype limit) const
{
    const std::size_t last = last_.find(hash_of(name), [&](std::size_t p) { return names_[qsizetype(p)] == name; });
    if (last == PositionTable::none)
        return -1;
    // In that example a limit of 2 walks 3, 2, 0 and gives 0. A chain that runs out ends at -1,
    // which is below any limit and so is returned as not found.
    auto position = qsizetype(last);
    // Only places beyond the other list's end are walked past, so a lookup
    // costs one step per such repeat.
    while (position >= limit && !previous_.empty())
        position = previous_[std::size_t(position)];
    return position < limit ? position : -1;
}

qsizetype NameIndex::first_repeat() const
{
    for (std::size_t i = 0; i < previous_.size(); ++i) {
        if (previous_[i] >= 0)
            return qsizetype(i);
    }
    return -1;
}

NameMap::NameMap(std::shared_ptr<const NameIndex> source, std::shared_ptr<const NameIndex> target)
    : source_(std::move(source)), target_(std::move(target)), paired_(std::min(source_->size(), target_->size()))
{
    if (!source_->has_repeats()) {
        size_ = std::size_t(paired_);
        return;
    }
    // A repeated name counts once, and one that first stands beyond the shorter list does not
    // count.
    for (qsizetype i = 0; i < paired_; ++i)
        size_ += source_->is_first(i) ? 1 : 0;
}

const QString *NameMap::find(QStringView name) const
{
    if (!source_)
        return nullptr;
    const qsizetype position = source_->last_below(name, paired_);
    return position < 0 ? nullptr : &target_->names()[position];
}

const QString *NameMap::find_at(qsizetype first_position) const
{
    // Without repeats a name's only place is this one, so iteration needs no hashing.
    if (!source_->has_repeats())
        return &target_->names()[first_position];
    return find(source_->names()[first_position]);
}

qsizetype NameMap::partner_position_of_first(qsizetype position) const
{
    if (!source_ || position < 0 || position >= paired_)
        return -1;
    return source_->has_repeats() ? source_->last_below(source_->names()[position], paired_) : position;
}

const NameList &NameMap::source_names() const
{
    static const NameList none;
    return source_ ? source_->names() : none;
}

const NameList &NameMap::target_names() const
{
    static const NameList none;
    return target_ ? target_->names() : none;
}

bool operator==(const NameMap &a, const NameMap &b)
{
    // Equal sizes keep the second iterator from running past its end. The comparison depends on
    // order as well as on content.
    if (a.size() != b.size())
        return false;
    auto other = b.begin();
    for (const auto &[source, target] : a) {
        const auto [other_source, other_target] = *other;
        if (source != other_source || target != other_target)
            return false;
        ++other;
    }
    return true;
}

NameMaps::NameMaps(const LanguageLists &lists)
{
    std::vector<std::shared_ptr<const NameIndex>> &indexes = indexes_;
    for (const auto &[language, names] : lists) {
        languages_.append(language);
        indexes.push_back(std::make_shared<const NameIndex>(names));
    }
    for (std::size_t s = 0; s < indexes.size(); ++s) {
        for (std::size_t t = 0; t < indexes.size(); ++t) {
            if (s != t)
                maps_.emplace_back(indexes[s], indexes[t]);
        }
    }
}

const NameMap *NameMaps::find(const LanguagePair &pair) const
{
    const qsizetype s = languages_.indexOf(pair.source);
    const qsizetype t = languages_.indexOf(pair.target);
    if (s < 0 || t < 0 || s == t)
        return nullptr;
    // Each source has one map per other language, in the lists' order.
    const qsizetype n = languages_.size();
    // With six languages, source 2 starts at 10: target 1 is at 11, and target 4 is at 13 because
    // the source itself is skipped.
    return &maps_[std::size_t(s * (n - 1) + (t < s ? t : t - 1))];
}

std::shared_ptr<const NameIndex> NameMaps::index_of(const QString &language) const
{
    const qsizetype i = languages_.indexOf(language);
    return i < 0 ? nullptr : indexes_[std::size_t(i)];
}

NameMaps build_name_maps(const LanguageLists &lists)
{
    return NameMaps(lists);
}

const NameMap *name_map(const NameMaps &maps, const QString &source, const QString &target)
{
    // Static, so the returned pointer stays valid. An unknown language gives this empty map, as
    // nullptr is kept for equal codes.
    static const NameMap empty;
    if (source == target)
        return nullptr;
    const NameMap *found = maps.find(LanguagePair{source, target});
    return found ? found : &empty;
}

QString translate_name(const NameMap *map, const QString &name)
{
    return map ? map->value(name, name) : name;
}

} // namespace corvalen
