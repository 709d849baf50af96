#include "catalogue/conversion_file.h"

#include "catalogue/item_reader.h"

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

class ConversionReader final : public XmlHandler {
public:
    explicit ConversionReader(XmlFile &file) : file_(file) { }

    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        if (depth == 2) {
            in_entry_ = std::strcmp(name, "ingredient") == 0 && start_entry(attributes);
        } else if (depth == 3 && in_entry_ && !seen_conversion_ && std::strcmp(name, "conversion") == 0) {
            seen_conversion_ = true;
            read_factor(attributes);
        }
    }

    void end_element(int depth) override
    {
        if (depth == 2 && in_entry_) {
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
        std::optional<QString> dutch = name_from_utf8(name);
        if (!dutch) {
            file_.fault(too_long_name(file_.line()));
            dutch.emplace();
        }
        entry_ = ConversionEntry{std::move(*dutch), 1.0};
        seen_conversion_ = false;
        return true;
    }

    void read_factor(const XmlAttributes &attributes)
    {
        const char *text = attributes.value("factor");
        const QString line = QString::number(file_.line());
        const QString name = quoted_content(entry_.name);
        if (!text) {
            file_.fault(u"the <conversion> of \"%1\" at line %2 has no factor"_s.arg(name, line));
        } else if (const std::optional<double> factor = number_from_utf8(text)) {
            entry_.factor = *factor;
        } else {
            file_.fault(u"the <conversion> of \"%1\" at line %2 has a factor that is not a number: \"%3\""_s.arg(
                name, line, quoted_content(QString::fromUtf8(text))));
        }
    }

    XmlFile &file_;
    std::vector<ConversionEntry> entries_;
    ConversionEntry entry_;
    bool in_entry_ = false;
    bool seen_conversion_ = false;
};

} // namespace

std::vector<ConversionEntry> read_conversion_entries(const QString &data_dir)
{
    return read_xml_file<ConversionReader>(data_dir, CONVERSION_FILE);
}

ConversionTables build_conversion_tables(const std::vector<ConversionEntry> &entries, const NameMaps &ingredient_maps)
{
    const QString dutch_code = u"NL"_s;
    // One index for every language: each NL name normalised once, and the
    // first position of each normalised name. A map from NL stands a name at
    // its first place, so the first matching name in any map's order is the
    // one at that position.
    NameList dutch;
    for (const QString &language : LANGUAGES) {
        if (const NameMap *map = ingredient_maps.find({dutch_code, language})) {
            dutch = map->source_names();
            break;
        }
    }
    // The normalised names side by side in one text, so the index costs no
    // string of its own per name.
    QString normalised;
    std::vector<std::pair<qsizetype, qsizetype>> spans; // start and length in `normalised`
    spans.reserve(std::size_t(dutch.size()));
    auto normalised_at = [&](std::size_t p) { return QStringView(normalised).sliced(spans[p].first, spans[p].second); };
    PositionTable first_place;
    auto hash_at = [&](std::size_t p) { return qHash(normalised_at(p), PositionTable::seed()); };
    first_place.reserve(std::size_t(dutch.size()), hash_at);
    for (const QString &name : dutch) {
        const QString key = normalize_ingredient_name(name);
        spans.emplace_back(normalised.size(), key.size());
        normalised += key;
        const std::size_t hash = qHash(key, PositionTable::seed());
        if (first_place.find(hash, [&](std::size_t p) { return normalised_at(p) == key; }) == PositionTable::none)
            first_place.insert(hash, spans.size() - 1, hash_at);
    }

    std::vector<const NameMap *> maps;
    ConversionTables tables;
    for (const QString &language : LANGUAGES) {
        maps.push_back(language == dutch_code ? nullptr : ingredient_maps.find({dutch_code, language}));
        ConversionTable table(ingredient_maps.index_of(language));
        table.reserve(entries.size());
        tables.insert_or_assign(language, std::move(table));
    }
    std::vector<ConversionTable *> by_language;
    for (const QString &language : LANGUAGES)
        by_language.push_back(tables.find(language));

    for (const ConversionEntry &entry : entries) {
        const QString key = normalize_ingredient_name(entry.name);
        const std::size_t found = first_place.find(
            qHash(key, PositionTable::seed()), [&](std::size_t p) { return normalised_at(p) == key; });
        const auto first = found == PositionTable::none ? qsizetype(-1) : qsizetype(found);
        for (std::size_t l = 0; l < by_language.size(); ++l) {
            if (!maps[l]) {
                // NL: the name as the conversion file spells it.
                if (first >= 0 && dutch[first] == entry.name)
                    by_language[l]->assign_at(first, entry.factor);
                else
                    by_language[l]->insert_or_assign(entry.name, entry.factor);
                continue;
            }
            const qsizetype partner = first >= 0 ? maps[l]->partner_position_of_first(first) : -1;
            if (partner >= 0 && !maps[l]->target_names()[partner].isEmpty())
                by_language[l]->assign_at(partner, entry.factor);
            else
                by_language[l]->insert_or_assign(entry.name, entry.factor);
        }
    }
    return tables;
}

ConversionTables load_conversions(const QString &data_dir, const NameMaps &ingredient_maps)
{
    return build_conversion_tables(read_conversion_entries(data_dir), ingredient_maps);
}

} // namespace corvalen
