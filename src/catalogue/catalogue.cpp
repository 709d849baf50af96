#include "catalogue/catalogue.h"

#include <QSet>

namespace corvalen {

using namespace Qt::StringLiterals;

NameMaps build_name_maps(const LanguageLists &lists)
{
    NameMaps maps;
    for (const auto &[source, source_names] : lists) {
        for (const auto &[target, target_names] : lists) {
            if (source == target)
                continue;
            NameMap map;
            const qsizetype paired = std::min(source_names.size(), target_names.size());
            map.reserve(static_cast<std::size_t>(paired));
            for (qsizetype i = 0; i < paired; ++i)
                map.insert_or_assign(source_names[i], target_names[i]);
            maps.emplace(LanguagePair{source, target}, std::move(map));
        }
    }
    return maps;
}

ConversionTables build_conversion_tables(const std::vector<ConversionEntry> &entries, const NameMaps &ingredient_maps)
{
    // Per language, the partner of the first NL name with each normalised
    // name, so every entry is keyed without walking the map again.
    QHash<QString, QHash<QString, QString>> first_partner;
    QHash<QString, QString> normalised_names; // each NL name normalised once
    for (const QString &language : LANGUAGES) {
        if (language == u"NL")
            continue;
        QHash<QString, QString> &partners = first_partner[language];
        const auto map = ingredient_maps.constFind(LanguagePair{u"NL"_s, language});
        if (map == ingredient_maps.cend())
            continue;
        for (const auto &[dutch, partner] : *map) {
            auto normalised = normalised_names.constFind(dutch);
            if (normalised == normalised_names.cend())
                normalised = normalised_names.insert(dutch, normalize_ingredient_name(dutch));
            if (!partners.contains(*normalised))
                partners.insert(*normalised, partner);
        }
    }

    ConversionTables tables;
    for (const QString &language : LANGUAGES)
        tables.insert_or_assign(language, {});
    for (const ConversionEntry &entry : entries) {
        const QString normalised = normalize_ingredient_name(entry.name);
        for (const QString &language : LANGUAGES) {
            QString key = entry.name;
            if (language != u"NL") {
                const QString partner = first_partner[language].value(normalised);
                if (!partner.isEmpty())
                    key = partner;
            }
            tables.find(language)->insert_or_assign(key, entry.factor);
        }
    }
    return tables;
}

const NameMap *name_map(const NameMaps &maps, const QString &source, const QString &target)
{
    static const NameMap empty;
    if (source == target)
        return nullptr;
    const auto found = maps.constFind(LanguagePair{source, target});
    return found == maps.cend() ? &empty : &*found;
}

QString translate_name(const NameMap *map, const QString &name)
{
    return map ? map->value(name, name) : name;
}

Catalogue build_catalogue(const QString &data_dir)
{
    Catalogue catalogue;
    catalogue.INGREDIENTS = load_ingredients(data_dir);
    catalogue.INGREDIENT_MAPS = build_name_maps(catalogue.INGREDIENTS);
    catalogue.CONVERSIONS = load_conversions(data_dir, catalogue.INGREDIENT_MAPS);
    auto [recipes, recipe_names] = load_recipes(data_dir);
    catalogue.RECIPES = std::move(recipes);
    catalogue.RECIPE_NAMES = std::move(recipe_names);
    catalogue.RECIPE_MAPS = build_name_maps(catalogue.RECIPE_NAMES);
    return catalogue;
}

ConversionTables load_conversions(const QString &data_dir, const NameMaps &ingredient_maps)
{
    return build_conversion_tables(read_conversion_entries(data_dir), ingredient_maps);
}

void check_catalogue_for_grid(const Catalogue &catalogue)
{
    const QString file = QString::fromLatin1(INGREDIENT_FILE);
    const NameList dutch = catalogue.INGREDIENTS.value(u"NL"_s);
    for (const auto &[language, names] : catalogue.INGREDIENTS) {
        if (names.size() != dutch.size()) {
            throw DataFileError(file,
                u"the %1 ingredient list has %2 names but the NL list has %3; every "
                u"ingredient needs exactly one name in each language"_s.arg(language)
                    .arg(names.size())
                    .arg(dutch.size()));
        }
        QSet<QString> seen;
        seen.reserve(names.size());
        for (const QString &name : names) {
            if (seen.contains(name))
                throw DataFileError(file, u"the %1 ingredient list holds \"%2\" twice"_s.arg(language, name));
            seen.insert(name);
        }
    }
}

} // namespace corvalen
