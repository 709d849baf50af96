#pragma once

#include "catalogue/position_table.h"
#include "catalogue/tables.h"

#include <QString>

#include <vector>

namespace corvalen {

// Removes every "(g)" / "(ml)" marker (any letter case) with the white space
// around it, then lower-cases by Unicode's full rules (final sigma included).
// Links conversion names to ingredient names.
QString normalize_ingredient_name(const QString &name);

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

} // namespace corvalen
