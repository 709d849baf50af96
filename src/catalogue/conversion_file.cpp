/*
 * Reads conversion entries from XML and turns them into one table per language. The handler
 * collects name and factor pairs in file order. Each name is then matched once, by its normalised
 * form, to a first position in the NL list, and those positions are shared by the tables of all
 * languages. A table stores a factor under a list position where it can and under the entry's own
 * spelling otherwise.
 */
#include "catalogue/conversion_file.h"

#include "catalogue/languages.h"
#include "catalogue/normalize.h"
#include "catalogue/translation_reader.h"

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// Works as a small state machine: an ingredient at depth 2 opens an entry, a conversion at depth 3
// may set its factor, and the end of depth 2 stores it.
class ConversionReader final : public XmlHandler {
public:
    explicit ConversionReader(XmlFile &file) : file_(file) { }

    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        if (depth == 2) {
            in_entry_ = is_named(name, "ingredient") && start_entry(attributes);
        } else if (depth == 3 && in_entry_ && !seen_conversion_ && is_named(name, "conversion")) {
            // Set before the factor is read, so a second conversion in the same ingredient is
            // ignored even when the first one was faulty.
            seen_conversion_ = true;
            read_factor(attributes);
        }
    }

    void end_element(int depth) override
    {
        if (depth == 2 && in_entry_) {
            // An ingredient without a conversion is stored too, with the factor 1.0 it was opened
            // with.
            entries_.push_back(std::move(entry_));
            in_entry_ = false;
        }
    }

    void characters(std::string_view) override { }

    std::vector<ConversionEntry> take() { return std::move(entries_); }

private:
    bool start_entry(const XmlAttributes &attributes)
    {
        const char *name = attributes.value("name");
        if (!name || !*name)
            return false;
        std::optional<QString> dutch = names_.name(name);
        if (!dutch) {
            file_.fault(too_long_name(file_.line()));
            // Gives the dereference below an empty name to work on should reading go on after the
            // fault.
            dutch.emplace();
        }
        entry_ = ConversionEntry{std::move(*dutch), 1.0};
        seen_conversion_ = false;
        return true;
    }

    void read_factor(const XmlAttributes &attributes)
    {
        const char *text = attributes.value("factor");
        std::optional<double> factor;
        if (text && (factor = number_from_utf8(text))) {
            entry_.factor = *factor;
            return;
        }
        const QString line = QString::number(file_.line());
        const QString name = quoted_content(entry_.name);
        if (!text) {
            file_.fault(u"the <conversion> of \"%1\" at line %2 has no factor"_s.arg(name, line));
        } else {
            file_.fault(u"the <conversion> of \"%1\" at line %2 has a factor that is not a number: \"%3\""_s.arg(
                name, line, quoted_content(QString::fromUtf8(text))));
        }
    }

    XmlFile &file_;
    std::vector<ConversionEntry> entries_;
    ConversionEntry entry_;
    NameBlocks names_;
    bool in_entry_ = false;
    bool seen_conversion_ = false;
};

} // namespace

std::vector<ConversionEntry> read_conversion_entries(const QString &data_dir)
{
    return read_xml_file<ConversionReader>(data_dir, CONVERSION_FILE);
}

namespace {

// The NL names the maps pair with the other languages.
const NameList &dutch_names(const NameMaps &ingredient_maps)
{
    // Static, because the function returns a reference that must outlive the call.
    static const NameList none;
    for (const QString &language : LANGUAGES) {
        if (const NameMap *map = ingredient_maps.find({KEY_LANGUAGE, language}))
            return map->source_names();
    }
    return none;
}

// For each entry, the first position in the NL ingredient list of a name
// that normalises as the entry's does, or -1. dutch_keys is indexed.
std::vector<qsizetype> first_places(const NormalisedNames &entry_keys, const NormalisedNames &dutch_keys)
{
    // Runs parallel to the entries: places[e] belongs to entry e.
    std::vector<qsizetype> places;
    places.reserve(entry_keys.size());
    for (std::size_t e = 0; e < entry_keys.size(); ++e)
        places.push_back(dutch_keys.first_position(entry_keys[e]));
    return places;
}

// One language's table, from the entries and their first places.
ConversionTable build_conversion_table(const QString &language, const std::vector<ConversionEntry> &entries,
    const std::vector<qsizetype> &first_places, const NameMaps &ingredient_maps)
{
    const NameList &dutch = dutch_names(ingredient_maps);
    // Null for NL, which needs no translation and takes the branch that keeps the entry's
    // spelling.
    const NameMap *map = language == KEY_LANGUAGE ? nullptr : ingredient_maps.find({KEY_LANGUAGE, language});
    ConversionTable table(ingredient_maps.index_of(language));
    // Also sizes the table's store of other keys, which reserves by the capacity of its entries.
    table.reserve(entries.size());
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const ConversionEntry &entry = entries[e];
        // A map from NL stands a name at its first place, so the first
        // matching NL name in any map's order is the one at its first place.
        const qsizetype first = first_places[e];
        Q_ASSERT(first < dutch.size());
        if (!map) {
            // NL: the name as the conversion file spells it.
            if (first >= 0 && dutch[first] == entry.name)
                table.assign_at(first, entry.factor);
            else
                table.insert_or_assign(entry.name, entry.factor);
            continue;
        }
        // For an entry whose first NL match is at 4, this is the place in the target list paired
        // with 4, so the factor is found under the translated name. Entries that normalise alike
        // reach the same partner, and the later factor stands.
        const qsizetype partner = first >= 0 ? map->partner_position_of_first(first) : -1;
        if (partner >= 0 && !map->target_names()[partner].isEmpty())
            table.assign_at(partner, entry.factor);
        else
            table.insert_or_assign(entry.name, entry.factor);
    }
    return table;
}

} // namespace

ConversionTables build_conversion_tables(const std::vector<ConversionEntry> &entries, const NameMaps &ingredient_maps)
{
    std::vector<qsizetype> firsts;
    {
        // Dropped before the tables are built, whose memory they can serve.
        NormalisedNames dutch_keys(dutch_names(ingredient_maps));
        // Must come before first_places, which asks these keys for first positions.
        dutch_keys.index_first_positions();
        firsts = first_places(NormalisedNames(entries), dutch_keys);
    }
    ConversionTables tables;
    // A language gets a table even when there are no entries.
    for (const QString &language : LANGUAGES)
        tables.insert_or_assign(language, build_conversion_table(language, entries, firsts, ingredient_maps));
    return tables;
}

ConversionTables load_conversions(const QString &data_dir, const NameMaps &ingredient_maps)
{
    return build_conversion_tables(read_conversion_entries(data_dir), ingredient_maps);
}

} // namespace corvalen
