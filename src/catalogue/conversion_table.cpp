/*
 * Stores factors in the order their keys first came, with two ways to reach an entry. A name of
 * the list goes through entry_at_position_, another key through other_index_ and entry_of_other_;
 * in both, -1 means no entry yet. Writes end in set(), which alone appends to entries_.
 */
#include "catalogue/conversion_table.h"

#include <stdexcept>

namespace corvalen {

namespace {

std::size_t hash_of(QStringView key)
{
    return qHash(key, PositionTable::seed());
}

} // namespace

ConversionTable::ConversionTable(std::shared_ptr<const NameIndex> names) : names_(std::move(names)) { }

qsizetype ConversionTable::list_position(QStringView key) const
{
    // A name that stands more than once is held at its last place.
    return names_ ? names_->last_below(key, names_->size()) : -1;
}

std::size_t ConversionTable::other_index(QStringView key, std::size_t hash) const
{
    return other_index_.find(hash, [&](std::size_t p) { return other_keys_[p] == key; });
}

const QString &ConversionTable::key_of(std::size_t i) const
{
    // A negative key encodes an index into other_keys_: index 2 is stored as -3, and -1 - (-3)
    // gives 2 again.
    const qsizetype key = entries_[i].key;
    return key >= 0 ? names_->names()[key] : other_keys_[std::size_t(-1 - key)];
}

// The slot is a reference into one of the lookup vectors, so a new entry's number is recorded
// there for the next call.
void ConversionTable::set(std::int32_t &slot, qsizetype key, double factor)
{
    if (slot >= 0) {
        entries_[std::size_t(slot)].factor = factor;
        return;
    }
    // Slots are 32 bits wide, so the entry count must fit in them.
    if (entries_.size() >= INT32_MAX)
        throw std::length_error("too many conversion entries");
    slot = std::int32_t(entries_.size());
    entries_.push_back({key, factor});
}

// Needs a table made with a name list, and a position inside that list.
void ConversionTable::assign_at(qsizetype position, double factor)
{
    // With one name at 2 and 5, a factor set at 2 goes to 5, where find() looks.
    if (names_->has_repeats())
        position = list_position(names_->names()[position]);
    // Made at the first use, so a table without list names never pays for it.
    if (entry_at_position_.empty())
        entry_at_position_.assign(std::size_t(names_->size()), -1);
    set(entry_at_position_[std::size_t(position)], position, factor);
}

void ConversionTable::insert_or_assign(const QString &key, double factor)
{
    if (const qsizetype position = list_position(key); position >= 0) {
        assign_at(position, factor);
        return;
    }
    const std::size_t hash = hash_of(key);
    std::size_t index = other_index(key, hash);
    if (index == PositionTable::none) {
        if (other_keys_.empty()) {
            other_keys_.reserve(entries_.capacity());
            entry_of_other_.reserve(entries_.capacity());
        }
        index = other_keys_.size();
        // The key is stored before its index is inserted, as the callback below reads keys by
        // index.
        other_keys_.push_back(key);
        entry_of_other_.push_back(-1);
        other_index_.insert(hash, index, [this](std::size_t p) { return hash_of(other_keys_[p]); });
    }
    set(entry_of_other_[index], -1 - qsizetype(index), factor);
}

const double *ConversionTable::find(QStringView key) const
{
    if (const qsizetype position = list_position(key); position >= 0) {
        if (entry_at_position_.empty() || entry_at_position_[std::size_t(position)] < 0)
            return nullptr;
        // The pointer leads into entries_, so adding a new key may leave it dangling.
        return &entries_[std::size_t(entry_at_position_[std::size_t(position)])].factor;
    }
    const std::size_t index = other_index(key, hash_of(key));
    if (index == PositionTable::none || entry_of_other_[index] < 0)
        return nullptr;
    return &entries_[std::size_t(entry_of_other_[index])].factor;
}

bool operator==(const ConversionTable &a, const ConversionTable &b)
{
    if (a.size() != b.size())
        return false;
    // Order counts, and keys are compared as text, so tables over different lists can be equal.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a.key_of(i) != b.key_of(i) || a.entries_[i].factor != b.entries_[i].factor)
            return false;
    }
    return true;
}

} // namespace corvalen
