// Checks the data files that ship with the program: the mistakes a hand edit
// makes (a missing translation, a misspelt name, a wrong amount) load without
// any error and only show up as wrong rows or wrong totals in the window.

#include "catalogue/catalogue.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

const QString DATA_DIR = QStringLiteral(CORVALEN_SOURCE_DATA_DIR);

// The recipe rows the salt check weighs against each other.
const QStringList FLOURS{u"Bloem (g)"_s, u"Volkorenmeel (g)"_s, u"Roggemeel (g)"_s, u"Speltmeel (g)"_s};
const QString SALT = u"Zout (g)"_s;

// "g", "ml", "piece" for any other marker such as "(st)", or empty without one.
QString unit_of(const QString &name)
{
    if (name.endsWith(u" (g)"))
        return u"g"_s;
    if (name.endsWith(u" (ml)"))
        return u"ml"_s;
    const qsizetype open = name.lastIndexOf(u" (");
    if (name.endsWith(u')') && open > 0 && name.size() - open > 3)
        return u"piece"_s;
    return {};
}

// The sheet is drawn in WinAnsi, where any other character prints as "?".
bool fits_win_ansi(const QString &name)
{
    QStringEncoder encoder("windows-1252");
    QStringDecoder decoder("windows-1252");
    const QByteArray bytes = encoder.encode(name);
    const QString back = decoder.decode(bytes);
    return !encoder.hasError() && back == name;
}

struct FileElement {
    QString name;
    QStringList languages; // the lang of each translation, in file order
};

// Reads the file on its own, so a translation that the catalogue silently
// shifts into the wrong place is pinned to the element that lacks it.
QList<FileElement> translation_languages(const QString &path, QStringView element, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    QXmlStreamReader xml(&file);
    QList<FileElement> elements;
    xml.readNextStartElement();
    while (xml.readNextStartElement()) {
        if (xml.name() != element) {
            xml.skipCurrentElement();
            continue;
        }
        FileElement entry{xml.attributes().value(u"name"_s).toString(), {}};
        while (xml.readNextStartElement()) {
            if (xml.name() != u"translations") {
                xml.skipCurrentElement();
                continue;
            }
            while (xml.readNextStartElement()) {
                if (xml.name() == u"translation")
                    entry.languages.append(xml.attributes().value(u"lang"_s).toString());
                xml.skipCurrentElement();
            }
        }
        elements.append(entry);
    }
    if (xml.hasError())
        error = xml.errorString();
    return elements;
}

} // namespace

class TestData : public QObject {
    Q_OBJECT

    Catalogue catalogue;

    NameList names_of(const QString &table, const QString &language) const
    {
        return (table == u"ingredients" ? catalogue.INGREDIENTS : catalogue.RECIPE_NAMES).value(language);
    }

    // The row a recipe's NL ingredient name lands in, as loading a recipe
    // finds it; empty when it lands nowhere.
    QString row_key(const QString &dutch, const QString &language) const
    {
        if (EXTRA_INGREDIENTS.contains(dutch) || language == u"NL")
            return dutch;
        const auto map = catalogue.INGREDIENT_MAPS.constFind(LanguagePair{u"NL"_s, language});
        return map == catalogue.INGREDIENT_MAPS.cend() ? QString() : map->value(dutch);
    }

    // What the total display shows after loading the recipe in a language.
    double recipe_total(const RecipeTable &recipe, const QString &language) const
    {
        const ConversionTable conversions = catalogue.CONVERSIONS.value(language);
        double total = 0.0;
        for (const auto &[name, amount] : recipe) {
            const QString key = row_key(name, language);
            total += amount * conversions.value(key, 1.0);
        }
        return total;
    }

    static void add_language_rows(bool with_dutch)
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : LANGUAGES) {
            if (with_dutch || language != u"NL")
                QTest::newRow(qPrintable(language)) << language;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        try {
            catalogue = build_catalogue(DATA_DIR);
            check_catalogue_for_grid(catalogue);
        } catch (const DataFileError &failure) {
            QFAIL(qPrintable(failure.message()));
        }
    }

    void name_lists_are_parallel_and_distinct_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("language");
        for (const QString &table : {u"ingredients"_s, u"recipes"_s}) {
            for (const QString &language : LANGUAGES)
                QTest::addRow("%s %s", qPrintable(table), qPrintable(language)) << table << language;
        }
    }

    void name_lists_are_parallel_and_distinct()
    {
        QFETCH(QString, table);
        QFETCH(QString, language);
        const NameList dutch = names_of(table, u"NL"_s);
        const NameList names = names_of(table, language);
        QVERIFY(!dutch.isEmpty());
        QCOMPARE(names.size(), dutch.size());

        QVERIFY(QStringEncoder("windows-1252").isValid());

        QSet<QString> seen;
        for (const QString &name : names) {
            QVERIFY2(!name.isEmpty() && name == name.trimmed(),
                qPrintable(u"blank name or blanks around \"%1\""_s.arg(name)));
            QVERIFY2(!seen.contains(name), qPrintable(u"\"%1\" stands twice"_s.arg(name)));
            seen.insert(name);
            QVERIFY2(!EXTRA_INGREDIENTS.contains(name), qPrintable(u"\"%1\" is the key of a free row"_s.arg(name)));
            if (table == u"ingredients")
                QVERIFY2(fits_win_ansi(name), qPrintable(u"\"%1\" does not fit the PDF sheet's encoding"_s.arg(name)));
        }
    }

    void every_element_names_each_language_once_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("element");
        QTest::newRow("ingredients") << QString::fromLatin1(INGREDIENT_FILE) << u"ingredient"_s;
        QTest::newRow("recipes") << QString::fromLatin1(RECIPE_FILE) << u"recipe"_s;
    }

    void every_element_names_each_language_once()
    {
        QFETCH(QString, file);
        QFETCH(QString, element);
        QString error;
        const QList<FileElement> elements = translation_languages(DATA_DIR + u'/' + file, element, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!elements.isEmpty());

        QStringList expected = LANGUAGES;
        expected.removeOne(u"NL"_s);
        expected.sort();
        for (const FileElement &entry : elements) {
            QStringList languages = entry.languages;
            languages.sort();
            QVERIFY2(languages == expected,
                qPrintable(u"%1 \"%2\" has translations %3, wants one each of %4"_s.arg(
                    element, entry.name, languages.join(u','), expected.join(u','))));
        }
    }

    // Every name carries its unit, and an ingredient weighed in grams in one
    // language is not measured in ml in another.
    void units_match_across_languages_data() { add_language_rows(true); }

    void units_match_across_languages()
    {
        QFETCH(QString, language);
        const NameList dutch = catalogue.INGREDIENTS.value(u"NL"_s);
        const NameList names = catalogue.INGREDIENTS.value(language);
        QCOMPARE(names.size(), dutch.size());
        for (qsizetype i = 0; i < names.size(); ++i) {
            QVERIFY2(!unit_of(names[i]).isEmpty(), qPrintable(u"\"%1\" has no unit"_s.arg(names[i])));
            QVERIFY2(unit_of(names[i]) == unit_of(dutch[i]),
                qPrintable(u"\"%1\" and \"%2\" differ in unit"_s.arg(names[i], dutch[i])));
        }
    }

    void normalised_dutch_names_are_distinct()
    {
        // A conversion reaches the other languages through the first NL name
        // with its normalised name; a second one would never be converted.
        QSet<QString> seen;
        for (const QString &name : catalogue.INGREDIENTS.value(u"NL"_s)) {
            const QString normalised = normalize_ingredient_name(name);
            QVERIFY2(!seen.contains(normalised), qPrintable(u"\"%1\" normalises like an earlier name"_s.arg(name)));
            seen.insert(normalised);
        }
    }

    void conversions_reach_their_rows_data() { add_language_rows(true); }

    void conversions_reach_their_rows()
    {
        QFETCH(QString, language);
        const NameList names = catalogue.INGREDIENTS.value(language);
        const ConversionTable conversions = catalogue.CONVERSIONS.value(language);
        const ConversionTable dutch_conversions = catalogue.CONVERSIONS.value(u"NL"_s);

        // A key that is no row converts nothing: a misspelt conversion name.
        for (const auto &[key, factor] : conversions) {
            QVERIFY2(names.contains(key), qPrintable(u"conversion \"%1\" matches no row"_s.arg(key)));
            QVERIFY2(std::isfinite(factor) && factor > 0.0, qPrintable(u"factor %1 of \"%2\""_s.arg(factor).arg(key)));
        }
        // Rows not in grams would add their ml or pieces to the total as grams.
        for (const QString &name : names) {
            if (unit_of(name) != u"g")
                QVERIFY2(conversions.contains(name), qPrintable(u"\"%1\" has no conversion to grams"_s.arg(name)));
        }
        for (const QString &dutch : catalogue.INGREDIENTS.value(u"NL"_s)) {
            const QString key = row_key(dutch, language);
            QCOMPARE(conversions.value(key, 1.0), dutch_conversions.value(dutch, 1.0));
        }
    }

    void recipe_names_lead_to_recipes_data() { add_language_rows(true); }

    void recipe_names_lead_to_recipes()
    {
        QFETCH(QString, language);
        QCOMPARE(catalogue.RECIPES.size(), static_cast<std::size_t>(catalogue.RECIPE_NAMES.value(u"NL"_s).size()));
        const NameMap to_dutch = catalogue.RECIPE_MAPS.value(LanguagePair{language, u"NL"_s});
        for (const QString &name : catalogue.RECIPE_NAMES.value(language)) {
            const QString key = language == u"NL" ? name : to_dutch.value(name);
            QVERIFY2(catalogue.RECIPES.contains(key), qPrintable(u"\"%1\" loads no recipe"_s.arg(name)));
        }
    }

    void recipe_ingredients_reach_their_rows_data() { add_language_rows(true); }

    void recipe_ingredients_reach_their_rows()
    {
        QFETCH(QString, language);
        const NameList names = catalogue.INGREDIENTS.value(language);
        for (const auto &[recipe, table] : catalogue.RECIPES) {
            for (const auto &[ingredient, amount] : table) {
                const QString key = row_key(ingredient, language);
                QVERIFY2(EXTRA_INGREDIENTS.contains(key) || names.contains(key),
                    qPrintable(u"%1: \"%2\" lands in no row"_s.arg(recipe, ingredient)));
                QVERIFY2(std::isfinite(amount) && amount > 0.0,
                    qPrintable(u"%1: amount %2 of \"%3\""_s.arg(recipe).arg(amount).arg(ingredient)));
            }
        }
    }

    void recipe_is_a_batch_of_dough_data()
    {
        QTest::addColumn<QString>("recipe");
        for (const auto &[name, table] : catalogue.RECIPES)
            QTest::newRow(qPrintable(name)) << name;
    }

    void recipe_is_a_batch_of_dough()
    {
        QFETCH(QString, recipe);
        const RecipeTable table = catalogue.RECIPES.value(recipe);

        const double total = recipe_total(table, u"NL"_s);
        QVERIFY2(total >= 300.0 && total <= 5000.0, qPrintable(u"total %1 g"_s.arg(total)));
        // The same recipe weighs the same whichever language it is loaded in.
        for (const QString &language : LANGUAGES) {
            const double translated = recipe_total(table, language);
            QVERIFY2(qFuzzyCompare(translated, total), qPrintable(u"%1 g in %2"_s.arg(translated).arg(language)));
        }

        // Every base recipe, batters and choux included, starts from flour and
        // is salted at 1.5 to 2.5 % of it (starter not counted as flour).
        for (const QString &name : FLOURS)
            QVERIFY2(catalogue.INGREDIENTS.value(u"NL"_s).contains(name), qPrintable(u"no row \"%1\""_s.arg(name)));
        double flour = 0.0;
        for (const QString &name : FLOURS)
            flour += table.value(name);
        QVERIFY2(flour > 0.0, "no flour");
        const double salt_percent = table.value(SALT) / flour * 100.0;
        QVERIFY2(salt_percent >= 1.5 && salt_percent <= 2.5, qPrintable(u"salt %1 % of the flour"_s.arg(salt_percent)));
    }
};

QTEST_GUILESS_MAIN(TestData)
#include "test_data.moc"
