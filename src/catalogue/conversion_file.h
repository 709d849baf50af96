#pragma once

#include "catalogue/data_files.h"
#include "catalogue/position_table.h"

#include <vector>

namespace corvalen {

// Names as conversion keying compares them (normalize_ingredient_name), each
// worked out once and kept side by side in one text, not a string each.
class NormalisedNames {
public:
    NormalisedNames() = default;
    explicit NormalisedNames(const NameList &names);
    explicit NormalisedNames(const std::vector<ConversionEntry> &entries);

    [[nodiscard]] std::size_t size() const { return offsets_.size() - 1; }
    [[nodiscard]] QStringView operator[](std::size_t i) const
    {
        return QStringView(text_).sliced(offsets_[i], offsets_[i + 1] - offsets_[i]);
    }
    // Indexes each name by its first position, for first_position().
    void index_first_positions();
    // The first position of the name, or -1; needs index_first_positions().
    [[nodiscard]] qsizetype first_position(QStringView name) const;

private:
    // Appends the normalised name of every item, in order.
    template <typename Items, typename NameOf> void append_all(const Items &items, NameOf name_of);

    QString text_;
    std::vector<qsizetype> offsets_{0}; // name i is text_ from offsets_[i] to offsets_[i + 1]
    PositionTable first_;
};

// Reads Corvalen3.xml from the data directory: one entry per ingredient
// element with a name, in file order. Throws DataFileError on any failure.
std::vector<ConversionEntry> read_conversion_entries(const QString &data_dir);

// Keys each conversion entry per language: NL as the entry spells it, the
// other languages through the first NL ingredient with the same normalised name.
ConversionTables build_conversion_tables(const std::vector<ConversionEntry> &entries, const NameMaps &ingredient_maps);

// For each entry, the first position in the NL ingredient list of a name
// that normalises as the entry's does, or -1. dutch_keys is indexed.
std::vector<qsizetype> first_places(const NormalisedNames &entry_keys, const NormalisedNames &dutch_keys);

// One language's table, from the entries and their first places.
ConversionTable build_conversion_table(const QString &language, const std::vector<ConversionEntry> &entries,
    const std::vector<qsizetype> &first_places, const NameMaps &ingredient_maps);

// The conversion tables from Corvalen3.xml; needs the ingredient maps.
ConversionTables load_conversions(const QString &data_dir, const NameMaps &ingredient_maps);

} // namespace corvalen
