// Checks the data files that ship with the program: the mistakes a hand edit
// makes (a missing translation, a misspelt name, a wrong amount) load without
// any error and only show up as wrong rows or wrong totals in the window.
// The formula checks (salt per kind of dough, names that promise a formula,
// free rows, the README's figures) are plain functions, so they are also
// shown refusing a bad fixture.

#include "catalogue/catalogue.h"
#include "catalogue/normalize.h"
#include "catalogue/numbers.h"
#include "weights/weights.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

const QString DATA_DIR = QStringLiteral(CORVALEN_SOURCE_DATA_DIR);
const QString README = QStringLiteral(CORVALEN_SOURCE_DATA_DIR "/../README.md");
const QString FAULTY_FORMULAS = QStringLiteral(CORVALEN_TEST_DATA_DIR "/formula_faults");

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

// What one gram of an ingredient is made of, as Corvalen1.xml states it.
struct Composition {
    double flour = 0.0;
    double water = 0.0;
    double fat = 0.0;
    double sugar = 0.0;
    double salt = 0.0;
    QString yeast; // "fresh", "dry" or empty
    QString role; // one of ROLES, or empty for an ingredient counted by its shares alone
};

// NL ingredient name, or "extra 1" for the cream a recipe loads there.
using Compositions = QHash<QString, Composition>;

const QStringList SHARES{u"flour"_s, u"water"_s, u"fat"_s, u"sugar"_s, u"salt"_s};
const QStringList ROLES{u"flour"_s, u"liquid"_s, u"fat"_s, u"sweetener"_s, u"roll-in"_s, u"starter"_s, u"inclusion"_s};

double Composition::*share_member(const QString &name)
{
    if (name == u"flour")
        return &Composition::flour;
    if (name == u"water")
        return &Composition::water;
    if (name == u"fat")
        return &Composition::fat;
    if (name == u"sugar")
        return &Composition::sugar;
    if (name == u"salt")
        return &Composition::salt;
    return nullptr;
}

// The salt a baker expects per kind of dough, as % of the total flour, and
// whether a hydration means anything for it: choux, batters and sponges are
// liquids with some flour, not doughs.
struct DoughKind {
    QString name;
    double salt_min;
    double salt_max;
    bool has_hydration;
};

const QList<DoughKind> DOUGH_KINDS{
    {u"bread"_s, 1.7, 2.5, true},
    {u"enriched"_s, 1.2, 2.2, true},
    {u"savoury pastry"_s, 1.5, 2.2, true},
    {u"sweet pastry"_s, 0.2, 1.0, true},
    {u"puff pastry"_s, 1.5, 2.2, true},
    {u"laminated yeast"_s, 1.2, 2.2, true},
    {u"rye"_s, 1.7, 2.5, true},
    // Choux is salted on its small share of flour: classic formulas give 2 to 3.5 %.
    {u"choux"_s, 1.0, 3.5, false},
    {u"waffle"_s, 0.2, 1.2, true},
    {u"batter"_s, 0.2, 1.2, false},
    {u"sponge"_s, 0.2, 1.2, false},
};

const DoughKind *dough_kind(const QString &name)
{
    for (const DoughKind &kind : DOUGH_KINDS) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

// Everything the formula checks read: the catalogue as the program builds it,
// plus what only the data files say (compositions, kinds of dough).
struct FormulaData {
    Catalogue catalogue;
    Compositions compositions;
    QHash<QString, QString> kinds; // NL recipe name -> kind
    QStringList faults; // of reading compositions and kinds
};

// One composition element; a fault names the element it belongs to.
Composition read_composition(const QXmlStreamAttributes &attributes, const QString &owner, QStringList &faults)
{
    Composition composition;
    double sum = 0.0;
    if (attributes.isEmpty())
        faults.append(u"%1: empty composition"_s.arg(owner));
    for (const QXmlStreamAttribute &attribute : attributes) {
        const QString name = attribute.name().toString();
        const QString value = attribute.value().toString();
        if (name == u"yeast") {
            if (value != u"fresh" && value != u"dry")
                faults.append(u"%1: yeast \"%2\" is neither fresh nor dry"_s.arg(owner, value));
            else
                composition.yeast = value;
            continue;
        }
        if (name == u"role") {
            if (!ROLES.contains(value))
                faults.append(u"%1: role \"%2\" is none of %3"_s.arg(owner, value, ROLES.join(u", "_s)));
            else
                composition.role = value;
            continue;
        }
        double Composition::*const member = share_member(name);
        if (!member) {
            faults.append(u"%1: unknown composition attribute \"%2\""_s.arg(owner, name));
            continue;
        }
        const std::optional<double> number = read_data_number(value);
        if (!number || *number < 0.0 || *number > 1.0) {
            faults.append(u"%1: %2 \"%3\" is not a share from 0 to 1"_s.arg(owner, name, value));
            continue;
        }
        composition.*member = *number;
        sum += *number;
    }
    if (sum > 1.0 + 1e-9)
        faults.append(u"%1: shares add up to %2, more than the whole"_s.arg(owner).arg(sum));
    return composition;
}

// Calls read_child for each direct child of the root of the file at path;
// read_child reads the element to its end. A file that cannot be read or is
// not well-formed is a fault.
template <typename ReadChild> void for_each_root_child(const QString &path, QStringList &faults, ReadChild read_child)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        faults.append(file.errorString());
        return;
    }
    QXmlStreamReader xml(&file);
    xml.readNextStartElement();
    while (xml.readNextStartElement())
        read_child(xml);
    if (xml.hasError())
        faults.append(xml.errorString());
}

// The composition children of the ingredient file's ingredients, and of its
// extra element for the cream row, read as the program's reader would see
// the ingredients (the same lang rule), into `data`.
void read_compositions(const QString &path, FormulaData &data)
{
    for_each_root_child(path, data.faults, [&data](QXmlStreamReader &xml) {
        const auto attributes = xml.attributes();
        QString owner;
        if (xml.name() == u"ingredient") {
            const QString language = attributes.value(u"lang"_s).toString();
            if (language.isEmpty() || language == u"NL")
                owner = attributes.value(u"name"_s).toString();
        } else if (xml.name() == u"extra") {
            owner = attributes.value(u"key"_s).toString();
            if (owner != EXTRA_INGREDIENTS.value(0)) {
                data.faults.append(u"extra \"%1\": only the cream row, extra 1, has a composition"_s.arg(owner));
                owner.clear();
            }
        }
        if (owner.isEmpty()) {
            xml.skipCurrentElement();
            return;
        }
        bool seen = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"composition") {
                if (seen)
                    data.faults.append(u"%1: a second composition"_s.arg(owner));
                else
                    data.compositions.insert(owner, read_composition(xml.attributes(), owner, data.faults));
                seen = true;
            }
            xml.skipCurrentElement();
        }
    });
}

void read_kinds(const QString &path, FormulaData &data)
{
    for_each_root_child(path, data.faults, [&data](QXmlStreamReader &xml) {
        if (xml.name() == u"recipe" && !xml.attributes().value(u"name"_s).isEmpty()) {
            data.kinds.insert(
                xml.attributes().value(u"name"_s).toString(), xml.attributes().value(u"kind"_s).toString());
        }
        xml.skipCurrentElement();
    });
}

FormulaData read_formula_data(const QString &dir)
{
    FormulaData data;
    data.catalogue = build_catalogue(dir);
    read_compositions(dir + u'/' + QString::fromLatin1(INGREDIENT_FILE), data);
    read_kinds(dir + u'/' + QString::fromLatin1(RECIPE_FILE), data);
    return data;
}

// The egg row, which the crêpe and cramique names are held to.
const QString EGGS = u"Eieren (st.)"_s;

// A recipe's totals in grams, each row weighed as the total display weighs
// it (NL conversions) and split by its composition and role.
struct Formula {
    double total = 0.0;
    double flour = 0.0; // flour rows and the starter's flour
    double water = 0.0; // of the base dough: the roll-in butter's stays out
    double salt = 0.0;
    double sugar_added = 0.0; // the sugar of sweeteners, not milk's lactose
    double fat = 0.0; // fat rows as weighed
    double roll_in = 0.0;
    double fresh_yeast = 0.0; // dry yeast counts three times its weight
    double pourable = 0.0; // liquids as weighed and the starter's water
    double eggs = 0.0;

    double percent(double grams) const { return grams * 100.0 / flour; }
};

Formula formula_of(const FormulaData &data, const RecipeTable &recipe)
{
    const ConversionTable conversions = data.catalogue.CONVERSIONS.value(u"NL"_s);
    Formula formula;
    for (const auto &[name, amount] : recipe) {
        const double grams = amount * conversions.value(name, 1.0);
        const Composition composition = data.compositions.value(name);
        const QString &role = composition.role;
        formula.total += grams;
        formula.flour += grams * composition.flour;
        if (role != u"roll-in")
            formula.water += grams * composition.water;
        formula.salt += grams * composition.salt;
        if (role == u"sweetener")
            formula.sugar_added += grams * composition.sugar;
        else if (role == u"fat")
            formula.fat += grams;
        else if (role == u"roll-in")
            formula.roll_in += grams;
        else if (role == u"liquid")
            formula.pourable += grams;
        else if (role == u"starter")
            formula.pourable += grams * composition.water;
        if (composition.yeast == u"fresh")
            formula.fresh_yeast += grams;
        else if (composition.yeast == u"dry")
            formula.fresh_yeast += 3.0 * grams;
        if (name == EGGS)
            formula.eggs += grams;
    }
    return formula;
}

// Salt of every recipe within the range of its kind of dough.
QStringList salt_faults(const FormulaData &data)
{
    QStringList faults;
    for (const auto &[recipe, table] : data.catalogue.RECIPES) {
        const QString kind_name = data.kinds.value(recipe);
        const DoughKind *kind = dough_kind(kind_name);
        if (!kind) {
            faults.append(u"%1: unknown kind of dough \"%2\""_s.arg(recipe, kind_name));
            continue;
        }
        const Formula formula = formula_of(data, table);
        if (formula.flour <= 0.0) {
            faults.append(u"%1: no flour"_s.arg(recipe));
            continue;
        }
        const double salt = formula.salt * 100.0 / formula.flour;
        if (salt < kind->salt_min - 1e-9 || salt > kind->salt_max + 1e-9) {
            faults.append(u"%1: salt %2 % of the flour, outside %3 to %4 % for %5"_s.arg(recipe)
                              .arg(salt)
                              .arg(kind->salt_min)
                              .arg(kind->salt_max)
                              .arg(kind->name));
        }
    }
    return faults;
}

// What a name promises a baker who reads it, in % of the flour: a crêpe
// batter is mostly eggs with some butter and sugar, a cramique a loaf rich in
// butter and eggs. A recipe whose name holds one of the words, in any
// language, must have these figures, or the name sells another formula.
struct FigureRange {
    QString figure; // "eggs", "butter" (fat as weighed) or "sugar" (added)
    double min;
    double max;
};

struct NamePromise {
    QStringList words; // matched in any letter case
    QList<FigureRange> ranges;
};

const QList<NamePromise> NAME_PROMISES{
    {{u"crêpe"_s, u"crepe"_s, u"crespell"_s}, {{u"eggs"_s, 60, 80}, {u"butter"_s, 10, 20}, {u"sugar"_s, 5, 10}}},
    {{u"cramique"_s}, {{u"butter"_s, 15, 25}, {u"eggs"_s, 15, 20}}},
};

double figure_of(const Formula &formula, const QString &figure)
{
    if (figure == u"eggs")
        return formula.percent(formula.eggs);
    if (figure == u"butter")
        return formula.percent(formula.fat);
    return formula.percent(formula.sugar_added);
}

QStringList name_faults(const FormulaData &data)
{
    QStringList faults;
    const NameList dutch = data.catalogue.RECIPE_NAMES.value(u"NL"_s);
    for (qsizetype i = 0; i < dutch.size(); ++i) {
        const Formula formula = formula_of(data, data.catalogue.RECIPES.value(dutch[i]));
        if (formula.flour <= 0.0)
            continue; // the salt check reports it
        for (const QString &language : LANGUAGES) {
            const QString name = data.catalogue.RECIPE_NAMES.value(language).value(i);
            for (const NamePromise &promise : NAME_PROMISES) {
                const bool promised = std::any_of(promise.words.cbegin(), promise.words.cend(),
                    [&name](const QString &word) { return name.contains(word, Qt::CaseInsensitive); });
                if (!promised)
                    continue;
                for (const FigureRange &range : promise.ranges) {
                    const double value = figure_of(formula, range.figure);
                    if (value >= range.min - 1e-9 && value <= range.max + 1e-9)
                        continue;
                    faults.append(u"%1: %2 \"%3\" promises %4 %5 to %6 % of the flour, has %7"_s
                                      .arg(dutch[i], language, name, range.figure)
                                      .arg(range.min)
                                      .arg(range.max)
                                      .arg(QString::number(value, 'f', 1)));
                }
            }
        }
    }
    return faults;
}

// The window names extra 2 and extra 3 only by their bare keys, so a recipe
// that fills them shows "extra 2 (g)" in every language. Extra 1 is named
// cream, so its composition must be the cream's.
QStringList free_row_faults(const FormulaData &data)
{
    QStringList faults;
    for (const auto &[recipe, table] : data.catalogue.RECIPES) {
        for (const auto &[name, amount] : table) {
            if (name == EXTRA_INGREDIENTS.value(0) && !data.compositions.contains(name))
                faults.append(u"%1: uses %2, whose cream has no composition"_s.arg(recipe, name));
            else if (EXTRA_INGREDIENTS.mid(1).contains(name))
                faults.append(u"%1: uses %2, which the window cannot name"_s.arg(recipe, name));
        }
    }
    return faults;
}

// The body rows of the table whose header line starts with `header`, cells
// trimmed.
QList<QStringList> table_rows(const QString &text, const QString &header)
{
    QList<QStringList> rows;
    const QStringList lines = text.split(u'\n');
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].startsWith(header))
        ++at;
    // Past the column names and the |---| line.
    for (at += 2; at < lines.size() && lines[at].startsWith(u'|'); ++at) {
        QStringList cells = lines[at].split(u'|');
        cells = cells.mid(1, cells.size() - 2);
        for (QString &cell : cells)
            cell = cell.trimmed();
        rows.append(cells);
    }
    return rows;
}

QString composition_text(const Composition &composition)
{
    QStringList parts;
    for (const QString &name : SHARES) {
        const double value = composition.*share_member(name);
        if (value != 0.0)
            parts.append(name + u' ' + shortest_form(value));
    }
    if (!composition.yeast.isEmpty())
        parts.append(composition.yeast + u" yeast"_s);
    return parts.isEmpty() ? u"—"_s : parts.join(u", "_s);
}

QString role_text(const Composition &composition)
{
    return composition.role.isEmpty() ? u"—"_s : composition.role;
}

// One decimal, or two under 1 %, where a tenth is a large share.
QString percent_text(double percent, bool finer_under_one = false)
{
    return QString::number(percent, 'f', finer_under_one && std::abs(percent) < 1.0 ? 2 : 1);
}

QString salt_range_text(const DoughKind &kind)
{
    return QString::number(kind.salt_min, 'f', 1) + u'–' + QString::number(kind.salt_max, 'f', 1);
}

// The README's tables of ingredients, kinds of dough and base recipes against
// the data: every figure recomputed from compositions, factors and amounts.
QStringList readme_faults(const FormulaData &data, const QString &readme)
{
    QStringList faults;
    const auto compare
        = [&faults](const QString &where, const QString &column, const QString &shown, const QString &computed) {
              if (shown != computed)
                  faults.append(u"README: %1: %2 \"%3\", the data gives \"%4\""_s.arg(where, column, shown, computed));
          };
    const Catalogue &catalogue = data.catalogue;

    // Ingredients: | NL | EN | Unit | Factor to grams | Composition (per gram) | Role |, then the cream row.
    QList<QStringList> expected_ingredients;
    const NameList dutch = catalogue.INGREDIENTS.value(u"NL"_s);
    const NameList english = catalogue.INGREDIENTS.value(u"EN"_s);
    const ConversionTable conversions = catalogue.CONVERSIONS.value(u"NL"_s);
    for (qsizetype i = 0; i < dutch.size(); ++i) {
        const double *factor = conversions.find(dutch[i]);
        expected_ingredients.append(
            {dutch[i], english.value(i), unit_of(dutch[i]), factor ? shortest_form(*factor) : QString(),
                composition_text(data.compositions.value(dutch[i])), role_text(data.compositions.value(dutch[i]))});
    }
    const QString cream = EXTRA_INGREDIENTS.value(0);
    if (data.compositions.contains(cream))
        expected_ingredients.append({cream, cream_name(u"EN"_s), u"g"_s, QString(),
            composition_text(data.compositions.value(cream)), role_text(data.compositions.value(cream))});
    const QList<QStringList> ingredients = table_rows(readme, u"| NL | EN |"_s);
    const QStringList ingredient_columns{u"EN"_s, u"unit"_s, u"factor"_s, u"composition"_s, u"role"_s};
    for (qsizetype i = 0; i < std::max(ingredients.size(), expected_ingredients.size()); ++i) {
        const QStringList shown = ingredients.value(i);
        const QStringList computed = expected_ingredients.value(i);
        compare(u"ingredient row %1"_s.arg(i + 1), u"NL"_s, shown.value(0), computed.value(0));
        if (shown.value(0) != computed.value(0))
            continue;
        for (qsizetype c = 0; c < ingredient_columns.size(); ++c)
            compare(computed[0], ingredient_columns[c], shown.value(c + 1), computed.value(c + 1));
    }

    // Kinds of dough: | Kind | Salt (% of total flour) | Hydration and TA |
    const QList<QStringList> kinds = table_rows(readme, u"| Kind |"_s);
    for (qsizetype i = 0; i < std::max(kinds.size(), DOUGH_KINDS.size()); ++i) {
        const QStringList shown = kinds.value(i);
        if (i >= DOUGH_KINDS.size()) {
            faults.append(u"README: kind \"%1\" is not a kind the data knows"_s.arg(shown.value(0)));
            continue;
        }
        const DoughKind &kind = DOUGH_KINDS[i];
        compare(u"kind row %1"_s.arg(i + 1), u"kind"_s, shown.value(0), kind.name);
        compare(kind.name, u"salt"_s, shown.value(1), salt_range_text(kind));
        compare(kind.name, u"hydration"_s, shown.value(2), kind.has_hydration ? u"shown"_s : u"—"_s);
    }

    // Base recipes: | EN | NL | Kind | Total (g) | Hydration (%) | Salt | Sugar added | Fat | Roll-in
    // | Yeast as fresh | TA |, each % column a share of the total flour.
    QHash<QString, QStringList> recipes;
    for (const QStringList &row : table_rows(readme, u"| EN | NL |"_s)) {
        if (recipes.contains(row.value(1)) || !catalogue.RECIPES.contains(row.value(1)))
            faults.append(u"README: recipe \"%1\" stands twice or is no recipe of the data"_s.arg(row.value(1)));
        recipes.insert(row.value(1), row);
    }
    const NameList recipe_dutch = catalogue.RECIPE_NAMES.value(u"NL"_s);
    const NameList recipe_english = catalogue.RECIPE_NAMES.value(u"EN"_s);
    for (const auto &[recipe, table] : catalogue.RECIPES) {
        if (!recipes.contains(recipe)) {
            faults.append(u"README: recipe \"%1\" is missing"_s.arg(recipe));
            continue;
        }
        const QStringList shown = recipes.value(recipe);
        const Formula formula = formula_of(data, table);
        const QString kind_name = data.kinds.value(recipe);
        const DoughKind *kind = dough_kind(kind_name);
        const bool has_hydration = kind && kind->has_hydration && formula.flour > 0.0;
        const double flour = formula.flour > 0.0 ? formula.flour : std::nan("");
        compare(recipe, u"EN"_s, shown.value(0), recipe_english.value(recipe_dutch.lastIndexOf(recipe)));
        compare(recipe, u"kind"_s, shown.value(2), kind_name);
        compare(recipe, u"total"_s, shown.value(3), bare_number(total_text(formula.total)));
        compare(recipe, u"hydration"_s, shown.value(4),
            has_hydration ? QString::number(std::round(formula.water / flour * 100.0)) : u"—"_s);
        compare(recipe, u"salt"_s, shown.value(5), percent_text(formula.salt / flour * 100.0));
        compare(recipe, u"sugar added"_s, shown.value(6), percent_text(formula.sugar_added / flour * 100.0));
        compare(recipe, u"fat"_s, shown.value(7), percent_text(formula.fat / flour * 100.0));
        compare(recipe, u"roll-in"_s, shown.value(8), percent_text(formula.roll_in / flour * 100.0));
        compare(recipe, u"yeast"_s, shown.value(9), percent_text(formula.fresh_yeast / flour * 100.0, true));
        compare(recipe, u"TA"_s, shown.value(10),
            has_hydration ? QString::number(std::round((flour + formula.pourable) * 100.0 / flour)) : u"—"_s);
        if (shown.size() != 11)
            faults.append(u"README: %1: %2 columns, wants 11"_s.arg(recipe).arg(shown.size()));
    }

    // The counts in the text.
    if (!readme.contains(u"\n%1 rows"_s.arg(dutch.size())))
        faults.append(u"README: the ingredients do not say \"%1 rows\""_s.arg(dutch.size()));
    if (!readme.contains(u"\n%1 recipes"_s.arg(catalogue.RECIPES.size())))
        faults.append(u"README: the base recipes do not say \"%1 recipes\""_s.arg(catalogue.RECIPES.size()));
    return faults;
}

QString read_text(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One formula check by name, for the data-driven slots.
QStringList run_check(const QString &check, const FormulaData &data, const QString &readme)
{
    if (check == u"compositions and kinds")
        return data.faults;
    if (check == u"salt")
        return salt_faults(data);
    if (check == u"names")
        return name_faults(data);
    if (check == u"free rows")
        return free_row_faults(data);
    return readme_faults(data, readme);
}

} // namespace

class TestData : public QObject {
    Q_OBJECT

    FormulaData shipped;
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

    static void add_check_rows()
    {
        QTest::addColumn<QString>("check");
        for (const char *check : {"compositions and kinds", "salt", "names", "free rows", "README"})
            QTest::newRow(check) << QString::fromLatin1(check);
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
            shipped = read_formula_data(DATA_DIR);
            catalogue = shipped.catalogue;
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
    }

    void formula_checks_pass_on_the_shipped_files_data() { add_check_rows(); }

    void formula_checks_pass_on_the_shipped_files()
    {
        QFETCH(QString, check);
        const QStringList faults = run_check(check, shipped, read_text(README));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Each check on a fixture that holds one fault of each kind and one sound
    // recipe: it reports its own fault and nothing else.
    void formula_checks_refuse_a_bad_fixture_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("faults");
        QTest::newRow("composition written with a comma, and a role no reader knows")
            << u"compositions and kinds"_s
            << QStringList{u"Zout (g): role \"seasoning\" is none of flour, liquid, fat, sweetener, roll-in, starter, "
                           "inclusion"_s,
                   u"Suiker (g): sugar \"0,5\" is not a share from 0 to 1"_s};
        QTest::newRow("savoury pastry salted like a sweet one")
            << u"salt"_s
            << QStringList{u"Kruimeldeeg: salt 1 % of the flour, outside 1.5 to 2.2 % for savoury pastry"_s};
        QTest::newRow("lean loaf sold as a cramique")
            << u"names"_s
            << QStringList{u"Kaneelbrood: FR \"Cramique à la cannelle\" promises butter 15 to 25 % of the flour, "
                           "has 0.0"_s,
                   u"Kaneelbrood: FR \"Cramique à la cannelle\" promises eggs 15 to 20 % of the flour, has 0.0"_s};
        QTest::newRow("recipe using extra 2")
            << u"free rows"_s << QStringList{u"Kaneelbrood: uses extra 2, which the window cannot name"_s};
        QTest::newRow("README figure that no longer matches")
            << u"README"_s << QStringList{u"README: Brood: hydration \"61\", the data gives \"60\""_s};
    }

    void formula_checks_refuse_a_bad_fixture()
    {
        QFETCH(QString, check);
        QFETCH(QStringList, faults);
        FormulaData data;
        try {
            data = read_formula_data(FAULTY_FORMULAS);
        } catch (const DataFileError &failure) {
            QFAIL(qPrintable(failure.message()));
        }
        QCOMPARE(run_check(check, data, read_text(FAULTY_FORMULAS + u"/README.md"_s)), faults);
    }
};

QTEST_GUILESS_MAIN(TestData)
#include "test_data.moc"
