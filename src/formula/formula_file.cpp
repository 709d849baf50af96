#include "formula/formula_file.h"

#include "catalogue/atomic_write.h"
#include "catalogue/data_file_error.h"
#include "catalogue/ingredient_file.h"
#include "catalogue/languages.h"
#include "catalogue/numbers.h"
#include "catalogue/translation_reader.h"
#include "catalogue/xml_file.h"
#include "catalogue/xml_handler.h"
#include "formula/formula_texts.h"
#include "formula/formula_xml.h"
#include "formula/label_data.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <new>
#include <utility>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// Version 2 writes every row against the flour rows; version 1 wrote them
// against the total flour, the starter's counted, and is read as the same dough.
constexpr auto FORMAT_VERSION = "2";
constexpr auto TOTAL_FLOUR_VERSION = "1";

// The words of the enumerations, as the file spells them.
constexpr std::array<std::pair<const char *, MakeBasis>, 3> BASES{{
    {"flour", MakeBasis::Flour},
    {"dough", MakeBasis::Dough},
    {"order", MakeBasis::Order},
}};
constexpr std::array<std::pair<const char *, Preferment>, 5> PREFERMENTS{{
    {"none", Preferment::None},
    {"levain", Preferment::Levain},
    {"poolish", Preferment::Poolish},
    {"biga", Preferment::Biga},
    {"pate-fermentee", Preferment::PateFermentee},
}};
constexpr std::array<std::pair<const char *, PieceWeight>, 2> PIECE_WEIGHTS{{
    {"baked", PieceWeight::Baked},
    {"dough", PieceWeight::Dough},
}};
constexpr std::array<std::pair<const char *, Composition::Role>, 7> ROLES{{
    {"flour", Composition::Role::Flour},
    {"liquid", Composition::Role::Liquid},
    {"fat", Composition::Role::Fat},
    {"sweetener", Composition::Role::Sweetener},
    {"roll-in", Composition::Role::RollIn},
    {"starter", Composition::Role::Starter},
    {"inclusion", Composition::Role::Inclusion},
}};

template <typename Value, std::size_t N>
const char *word_of(const std::array<std::pair<const char *, Value>, N> &words, Value value)
{
    for (const auto &[word, known] : words) {
        if (known == value)
            return word;
    }
    return nullptr;
}

// The production fields of one element, each with its attribute and the
// key of FORMULA_TEXTS of its label in the window: one list for reading,
// writing and checking, so they cannot drift apart.
template <typename Group> struct TextField {
    const char *attribute;
    QString Group::*member;
    const char16_t *label;
};

const std::array<TextField<OrderInput>, 4> ORDER_FIELDS{{
    {"pieces", &OrderInput::pieces, u"pieces"},
    {"piece-weight", &OrderInput::piece_weight, u"piece_weight"},
    {"bake-loss", &OrderInput::bake_loss, u"bake_loss"},
    {"dividing-loss", &OrderInput::dividing_loss, u"dividing_loss"},
}};
const std::array<TextField<PrefermentInput>, 3> PREFERMENT_FIELDS{{
    {"share", &PrefermentInput::share, u"share"}, {"hydration", &PrefermentInput::hydration, u"preferment_hydration"},
    {"seed", &PrefermentInput::seed, u"seed_yeast"}, // seed_levain for a levain
}};
const std::array<TextField<TemperatureInput>, 6> TEMPERATURE_FIELDS{{
    {"desired", &TemperatureInput::desired, u"desired_temperature"},
    {"flour", &TemperatureInput::flour, u"flour_temperature"},
    {"room", &TemperatureInput::room, u"room_temperature"},
    {"preferment", &TemperatureInput::preferment, u"preferment_temperature"},
    {"friction", &TemperatureInput::friction, u"friction"},
    {"tap", &TemperatureInput::tap, u"tap_temperature"},
}};
const std::array<TextField<ProductionInput>, 1> MIXER_FIELDS{{
    {"capacity", &ProductionInput::mixer_capacity, u"mixer_capacity"},
}};

// What one_line_text replaces: controls (C0, DEL, C1), the line and
// paragraph separators, the bidi marks, embeddings, overrides and isolates,
// and the two non-characters no XML file can hold.
bool is_out_of_line(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x061c || c == 0x200e || c == 0x200f
        || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) || c == 0xfffe || c == 0xffff;
}

// The characters of a text as a file counts them: a surrogate pair is one.
qsizetype character_count(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

// A label's words without its colon: "Nombre de pièces :" is "Nombre de pièces".
QString field_name(const QString &language, QStringView label)
{
    QString name = formula_text(language, label).trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    return name.trimmed();
}

// A composition as the ingredient file's reader takes it: shares from 0 to
// 1, added in its order, at most 1 with its room for rounding.
bool is_readable(const Composition &composition)
{
    double sum = 0.0;
    for (const double share :
        {composition.flour, composition.water, composition.fat, composition.sugar, composition.salt}) {
        if (!(share >= 0.0 && share <= 1.0))
            return false;
        sum += share;
    }
    return sum <= 1.0 + 1e-9;
}

// ---- Reading

class FormulaReader : public XmlHandler {
public:
    FormulaReader(XmlFile &file, const Catalogue &catalogue, const NameList *shown_names)
        : file_(file), catalogue_(catalogue), shown_names_(shown_names)
    {
        if (const NameList *keys = catalogue.INGREDIENTS.find(KEY_LANGUAGE)) {
            positions_.reserve(keys->size());
            for (qsizetype i = 0; i < keys->size(); ++i)
                positions_.insert(keys->at(i), i);
        }
    }

    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        saw_element_ = true;
        if (depth == 1) {
            read_root(name, attributes);
        } else if (depth == 2) {
            current_row_ = -1;
            in_production_ = false;
            if (is_named(name, "make"))
                read_make(attributes);
            else if (is_named(name, "row"))
                read_row(attributes, false);
            else if (is_named(name, "free"))
                read_row(attributes, true);
            else
                in_production_ = is_named(name, "production");
        } else if (depth == 3 && current_row_ >= 0 && is_named(name, "composition")) {
            read_row_composition(attributes);
        } else if (depth == 3 && current_row_ >= 0 && is_named(name, "label")) {
            read_row_label(attributes);
        } else if (depth == 3 && in_production_) {
            in_preferment_ = is_named(name, "preferment");
            in_soaker_ = is_named(name, "soaker");
            read_production(name, attributes);
        } else if (depth == 4 && in_preferment_ && is_named(name, "flour")) {
            read_preferment_flour(attributes);
        } else if (depth == 4 && in_soaker_) {
            read_soaker_row(name, attributes);
        }
    }

    void end_element(int depth) override
    {
        if (depth == 3)
            in_preferment_ = in_soaker_ = false;
        if (depth == 2) {
            current_row_ = -1;
            in_production_ = false;
        }
    }

    void characters(std::string_view) override { }

    [[nodiscard]] bool saw_element() const { return saw_element_; }
    const std::optional<FormulaFault> &fault() const { return fault_; }
    FormulaFileRead take()
    {
        if (total_flour_basis_) {
            if (std::optional<WrittenFormula> read = from_total_flour_basis(formula_, catalogue_))
                formula_ = std::move(*read);
        }
        return {std::nullopt, std::move(formula_), std::move(unknown_rows_)};
    }

private:
    // Remembers the first fault; the rest of the file is still walked, so a
    // document that is not well-formed is reported as such.
    void fault(const QString &key, const QString &detail = {})
    {
        if (!fault_)
            fault_ = FormulaFault{key, detail};
    }

    [[nodiscard]] QString line() const { return QString::number(file_.line()); }

    // An attribute's text, empty when the tag has none; nothing (and the
    // fault) when it is longer than any name.
    std::optional<QString> text(const XmlAttributes &attributes, const char *name)
    {
        const char *value = attributes.value(name);
        if (!value)
            return QString();
        std::optional<QString> read = name_from_utf8(value);
        if (!read) {
            fault(u"file_long_text"_s, line());
            return read;
        }
        return one_line_text(*read);
    }

    // `name="value"` for a fault's detail, cut short when long.
    static QString quoted(const char *name, const char *value)
    {
        return QString::fromUtf8(name) + u"=\""_s + quoted_content(QString::fromUtf8(value)) + u'"';
    }

    // A number attribute of 0 or more; fallback when the tag has none.
    std::optional<double> amount(const XmlAttributes &attributes, const char *name, double fallback)
    {
        const char *value = attributes.value(name);
        if (!value)
            return fallback;
        const std::optional<double> read = number_from_utf8(value);
        if (!read || *read < 0.0) {
            fault(u"file_value"_s, quoted(name, value));
            return std::nullopt;
        }
        return *read;
    }

    template <typename Value, std::size_t N>
    void word(const XmlAttributes &attributes, const char *name,
        const std::array<std::pair<const char *, Value>, N> &words, Value &into)
    {
        const char *value = attributes.value(name);
        if (!value)
            return;
        for (const auto &[known, meaning] : words) {
            if (is_named(value, known)) {
                into = meaning;
                return;
            }
        }
        fault(u"file_value"_s, quoted(name, value));
    }

    void read_root(const char *name, const XmlAttributes &attributes)
    {
        if (!is_named(name, "formula"))
            throw NotThisFormat{{u"file_not_formula"_s, {}}};
        const char *version = attributes.value("version");
        if (!version)
            throw NotThisFormat{{u"file_not_formula"_s, {}}};
        total_flour_basis_ = is_named(version, TOTAL_FLOUR_VERSION);
        if (!total_flour_basis_ && !is_named(version, FORMAT_VERSION))
            throw NotThisFormat{{u"file_version"_s, quoted_content(QString::fromUtf8(version))}};
        if (std::optional<QString> read = text(attributes, "name"))
            formula_.name = std::move(*read);
        if (std::optional<QString> read = text(attributes, "kind"))
            formula_.kind = std::move(*read);
        if (std::optional<double> read = amount(attributes, "starter-hydration", 100.0))
            formula_.starter_hydration = *read;
    }

    void read_make(const XmlAttributes &attributes)
    {
        word(attributes, "basis", BASES, formula_.basis);
        if (std::optional<double> read = amount(attributes, "grams", 0.0))
            formula_.amount = *read;
    }

    void read_row(const XmlAttributes &attributes, bool free)
    {
        const std::optional<QString> name = text(attributes, free ? "name" : "key");
        if (!name)
            return;
        if (name->isEmpty()) {
            fault(u"file_no_name"_s, line());
            return;
        }
        WrittenRow row;
        row.name = *name;
        // A row of a key the catalogue lacks becomes a free row of that
        // name, so it shares the free rows' names: each names one row.
        const auto known = free ? positions_.cend() : positions_.constFind(*name);
        // Said in the window's language, not by the file's key.
        const bool shown = known != positions_.cend() && shown_names_ && *known < shown_names_->size();
        const QString said = shown ? shown_names_->at(*known) : *name;
        if (known != positions_.cend()) {
            row.position = *known;
            if (seen_positions_.contains(row.position)) {
                fault(u"file_duplicate"_s, quoted_content(said));
                return;
            }
            seen_positions_.insert(row.position);
        } else if (seen_free_.contains(*name)) {
            fault(u"file_duplicate"_s, quoted_content(*name));
            return;
        } else {
            seen_free_.insert(*name);
        }
        const char *percent = attributes.value("percent");
        const std::optional<double> read = percent ? number_from_utf8(percent) : std::nullopt;
        if (!read || *read < 0.0) {
            fault(u"file_percent"_s, quoted_content(said));
            return;
        }
        // A formula holds the rows that have a share of the dough.
        if (*read == 0.0)
            return;
        row.percent = *read;
        if (attributes.value("price") && !read_row_price(attributes, row))
            return;
        if (!free && row.is_free())
            unknown_rows_.append(row.name);
        formula_.rows.push_back(std::move(row));
        if (formula_.rows.back().is_free()) {
            current_row_ = qsizetype(formula_.rows.size()) - 1;
            composition_read_ = false;
            label_read_ = false;
        }
    }

    // A row's own price, which readers before it leave aside; false, with
    // the fault, when it does not read.
    bool read_row_price(const XmlAttributes &attributes, WrittenRow &row)
    {
        const char *per = attributes.value("price-per");
        const char *unit = attributes.value("price-unit");
        const RowUnit row_unit = row.is_free() ? RowUnit::Gram : unit_of_row_name(row.name);
        const PriceReading read = read_price_texts(attributes.value("price"), per, unit, row_unit);
        switch (read.fault) {
        case PriceReading::Fault::None:
            row.price = read.price;
            return true;
        case PriceReading::Fault::Amount:
            fault(u"file_price"_s, quoted_content(row.name));
            break;
        case PriceReading::Fault::Quantity:
            fault(u"file_value"_s, quoted("price-per", per));
            break;
        case PriceReading::Fault::Unit:
            fault(u"file_value"_s, quoted("price-unit", unit));
            break;
        case PriceReading::Fault::UnitNotFit:
            fault(u"file_price_unit"_s, quoted_content(row.name));
            break;
        }
        return false;
    }

    void read_row_composition(const XmlAttributes &attributes)
    {
        // The first composition counts, as in the ingredient file.
        if (std::exchange(composition_read_, true))
            return;
        WrittenRow &row = formula_.rows[std::size_t(current_row_)];
        row.composition = read_composition(attributes);
        if (!row.composition)
            fault(u"file_composition"_s, quoted_content(row.name));
    }

    // A free row's allergens and nutrients per 100 g for the food label,
    // which readers before it leave aside; the first one counts.
    void read_row_label(const XmlAttributes &attributes)
    {
        if (std::exchange(label_read_, true))
            return;
        WrittenRow &row = formula_.rows[std::size_t(current_row_)];
        const auto refuse = [&](const char *name, const char *value) {
            fault_ = fault_ ? fault_
                            : FormulaFault{u"file_free_label"_s, quoted_content(row.name), 0, quoted(name, value)};
        };
        FreeRowLabel label;
        for (const auto &[name, member, most] : NUTRIENT_FIELDS) {
            const char *value = attributes.value(name);
            if (!value)
                continue;
            const std::optional<double> read = number_from_utf8(value);
            if (!read || !(*read >= 0.0 && *read <= most)) {
                refuse(name, value);
                return;
            }
            label.nutrients.*member = *read;
        }
        if (const char *allergens = attributes.value("allergens")) {
            label.allergens = QString::fromUtf8(allergens).split(u' ', Qt::SkipEmptyParts);
            label.allergens.removeDuplicates();
            for (const QString &allergen : std::as_const(label.allergens)) {
                if (!is_allergen_key(allergen)) {
                    refuse("allergens", allergen.toUtf8().constData());
                    return;
                }
            }
        }
        std::optional<QString> source = text(attributes, "source");
        if (!source)
            return;
        label.source = std::move(*source);
        row.label = std::move(label);
    }

    template <typename Group, std::size_t N>
    void read_fields(const XmlAttributes &attributes, const std::array<TextField<Group>, N> &fields, Group &group)
    {
        for (const auto &[attribute, member, label] : fields) {
            if (std::optional<QString> read = text(attributes, attribute))
                group.*member = std::move(*read);
        }
    }

    void read_production(const char *name, const XmlAttributes &attributes)
    {
        ProductionInput &production = formula_.production;
        if (is_named(name, "order")) {
            read_fields(attributes, ORDER_FIELDS, production.order);
            word(attributes, "weighed-as", PIECE_WEIGHTS, production.order.weighed_as);
        } else if (is_named(name, "preferment")) {
            read_fields(attributes, PREFERMENT_FIELDS, production.preferment);
            word(attributes, "kind", PREFERMENTS, production.preferment.kind);
        } else if (is_named(name, "temperature")) {
            read_fields(attributes, TEMPERATURE_FIELDS, production.temperature);
        } else if (is_named(name, "mixer")) {
            read_fields(attributes, MIXER_FIELDS, production);
        } else if (is_named(name, "soaker")) {
            read_soaker_water(attributes);
        }
    }

    // The soaker's water as typed; a figure that does not read is a fault,
    // not a soaker of some other water.
    void read_soaker_water(const XmlAttributes &attributes)
    {
        const std::optional<QString> water = text(attributes, "water");
        if (!water)
            return;
        const std::optional<double> read = read_number(*water);
        if (!water->trimmed().isEmpty() && (!read || *read < 0.0)) {
            fault(u"file_value"_s, quoted("water", attributes.value("water")));
            return;
        }
        formula_.production.soaker.water = *water;
    }

    // A row soaked: an ingredient by its key, or a free row of the file by
    // its name. One the formula cannot hold refuses the file: a soaker of
    // other rows would weigh something else.
    void read_soaker_row(const char *name, const XmlAttributes &attributes)
    {
        const bool free = is_named(name, "free");
        if (!free && !is_named(name, "row"))
            return;
        const char *attribute = free ? "name" : "key";
        const std::optional<QString> said = text(attributes, attribute);
        if (!said)
            return;
        SoakerInput &soaker = formula_.production.soaker;
        const auto known = positions_.constFind(*said);
        if (free && seen_free_.contains(*said)) {
            if (std::find(soaker.free_rows.begin(), soaker.free_rows.end(), *said) == soaker.free_rows.end())
                soaker.free_rows.push_back(*said);
        } else if (!free && known != positions_.cend()) {
            if (std::find(soaker.rows.begin(), soaker.rows.end(), *known) == soaker.rows.end())
                soaker.rows.push_back(*known);
        } else {
            const char *value = attributes.value(attribute);
            fault(u"file_value"_s, quoted(attribute, value ? value : ""));
        }
    }

    // A flour row the pre-ferment takes its flour from, by its key; a key
    // this catalogue lacks names no row of the dough and is passed over.
    void read_preferment_flour(const XmlAttributes &attributes)
    {
        const std::optional<QString> key = text(attributes, "key");
        if (!key)
            return;
        const auto known = positions_.constFind(*key);
        std::vector<qsizetype> &flours = formula_.production.preferment.flours;
        if (known != positions_.cend() && std::find(flours.begin(), flours.end(), *known) == flours.end())
            flours.push_back(*known);
    }

    XmlFile &file_;
    const Catalogue &catalogue_;
    const NameList *shown_names_;
    QHash<QString, qsizetype> positions_; // key-language name -> place in the lists
    QSet<qsizetype> seen_positions_;
    QSet<QString> seen_free_; // the free rows' names and the unknown keys
    WrittenFormula formula_;
    QStringList unknown_rows_;
    bool total_flour_basis_ = false;
    bool in_preferment_ = false;
    bool in_soaker_ = false;
    std::optional<FormulaFault> fault_;
    qsizetype current_row_ = -1; // the free row whose composition and label may follow
    bool composition_read_ = false;
    bool label_read_ = false;
    bool in_production_ = false;
    bool saw_element_ = false;
};

FormulaFault fault_of(const DataFileError &error, bool saw_element)
{
    using Kind = DataFileError::Kind;
    switch (error.kind) {
    case Kind::NotFound:
        return {u"file_not_found"_s, {}};
    case Kind::Directory:
        return {u"file_directory"_s, {}};
    case Kind::NotRegular:
        return {u"file_not_regular"_s, {}};
    case Kind::Unreadable:
        return {u"file_unreadable"_s, error.error_number ? qt_error_string(error.error_number) : error.error};
    case Kind::OutOfMemory:
        return {u"file_memory"_s, {}};
    case Kind::NoElement:
        // Nothing but blanks, a declaration or comments.
        if (!saw_element)
            return {u"file_empty"_s, {}};
        break;
    case Kind::EntityLimit:
        return {u"file_entities"_s, QString::number(error.line), error.column};
    case Kind::NotWellFormed:
    case Kind::Content:
        break;
    }
    return {u"file_not_xml"_s, QString::number(error.line), error.column};
}

} // namespace

// ---- Writing

// Text as an attribute value, as one line: a character XML 1.0 cannot hold
// (a control character pasted into a name, half of a surrogate pair) is
// written as U+FFFD, so the file always reads back as it was written.
QString attribute_text(QStringView text)
{
    const QString line = one_line_text(text);
    QString out;
    out.reserve(line.size());
    for (const QChar c : line) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        case u'"':
            out += u"&quot;"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The shortest text that reads back as exactly this number.
QString exact_number_text(double value)
{
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

namespace {

class Writer {
public:
    void open(int depth, const char *element) { out_ += QString(2 * depth, u' ') + u'<' + QLatin1String(element); }
    void attribute(const char *name, QStringView value)
    {
        out_ += u' ' + QLatin1String(name) + u"=\""_s + attribute_text(value) + u'"';
    }
    void attribute(const char *name, double value) { attribute(name, exact_number_text(value)); }
    void attribute(const char *name, const char *word) { attribute(name, QString::fromLatin1(word)); }
    void end_empty() { out_ += u"/>\n"_s; }
    void end_open() { out_ += u">\n"_s; }
    void close(int depth, const char *element)
    {
        out_ += QString(2 * depth, u' ') + u"</"_s + QLatin1String(element) + u">\n"_s;
    }
    template <typename Group, std::size_t N> void fields(const std::array<TextField<Group>, N> &all, const Group &group)
    {
        for (const auto &[name, member, label] : all)
            attribute(name, group.*member);
    }
    [[nodiscard]] QByteArray bytes() const { return out_.toUtf8(); }

private:
    QString out_ = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s;
};

void write_composition(Writer &writer, const Composition &composition)
{
    writer.open(2, "composition");
    if (const char *role = word_of(ROLES, composition.role))
        writer.attribute("role", role);
    const std::pair<const char *, double> shares[] = {
        {"flour", composition.flour},
        {"water", composition.water},
        {"fat", composition.fat},
        {"sugar", composition.sugar},
        {"salt", composition.salt},
    };
    for (const auto &[name, share] : shares) {
        if (share != 0.0)
            writer.attribute(name, share);
    }
    if (composition.yeast == Composition::Yeast::Fresh)
        writer.attribute("yeast", "fresh");
    else if (composition.yeast == Composition::Yeast::Dry)
        writer.attribute("yeast", "dry");
    writer.end_empty();
}

// A row's own price, as the price list writes it; false for one that does
// not fit the row's unit, which would not read back.
bool write_price(Writer &writer, const Price &price, RowUnit unit)
{
    if (!price_fits(price, unit))
        return false;
    writer.attribute("price", exact_money_text(price.amount));
    writer.attribute("price-per", price.quantity);
    writer.attribute("price-unit", price_unit_word(price.unit));
    return true;
}

// A free row's label data, as the reader takes it; false for data it
// would refuse.
bool write_label(Writer &writer, const FreeRowLabel &label)
{
    if (free_row_label_fault(label) || character_count(label.source) > LONGEST_NAME)
        return false;
    writer.open(2, "label");
    if (!label.allergens.isEmpty())
        writer.attribute("allergens", label.allergens.join(u' '));
    for (const auto &[name, member, most] : NUTRIENT_FIELDS) {
        if (const std::optional<double> &value = label.nutrients.*member)
            writer.attribute(name, *value);
    }
    if (!label.source.isEmpty())
        writer.attribute("source", label.source);
    writer.end_empty();
    return true;
}

bool is_amount(double value)
{
    return std::isfinite(value) && value >= 0.0;
}

} // namespace

FormulaFault file_fault_of(const DataFileError &error, bool saw_element)
{
    return fault_of(error, saw_element);
}

QString formula_fault_text(const QString &language, const FormulaFault &fault)
{
    const QString text = formula_text(language, fault.key);
    if (text.contains(u"%2"))
        return text.arg(fault.detail, fault.limit.isEmpty() ? QString::number(fault.column) : fault.limit);
    if (text.contains(u"%1"))
        return text.arg(fault.detail);
    return text;
}

QString formula_file_error(const QString &language, const QString &path, const FormulaFault &fault)
{
    return formula_text(language, u"file_error").arg(path, formula_fault_text(language, fault));
}

FormulaFileRead read_formula_file(const QString &path, const Catalogue &catalogue, const NameList *shown_names)
{
    FormulaFileRead read;
    read.fault = read_own_document(
        path, LARGEST_FORMULA_FILE, u"file_too_large"_s,
        [&](XmlFile &file) { return FormulaReader(file, catalogue, shown_names); },
        [&read](FormulaReader &reader) { read = reader.take(); });
    return read;
}

QString one_line_text(QStringView text)
{
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            line += c;
            line += text[++i];
        } else {
            line += c.isSurrogate() || is_out_of_line(c.unicode()) ? QChar(QChar::ReplacementCharacter) : c;
        }
    }
    return line;
}

std::optional<FormulaFault> unwritable_formula(const QString &language, const WrittenFormula &formula)
{
    // Every text the file carries, with the label that names its field.
    std::vector<std::pair<const QString *, QStringView>> texts{
        {&formula.name, u"formula_name"}, {&formula.kind, u"kind"}};
    for (const WrittenRow &row : formula.rows) {
        if (row.is_free())
            texts.emplace_back(&row.name, u"free_row_name");
    }
    const auto add = [&texts](const auto &fields, const auto &group) {
        for (const auto &[attribute, member, label] : fields)
            texts.emplace_back(&(group.*member), label);
    };
    const ProductionInput &production = formula.production;
    add(ORDER_FIELDS, production.order);
    add(PREFERMENT_FIELDS, production.preferment);
    add(TEMPERATURE_FIELDS, production.temperature);
    add(MIXER_FIELDS, production);
    texts.emplace_back(&production.soaker.water, u"soaker_water");
    for (auto &[text, label] : texts) {
        if (text == &production.preferment.seed && production.preferment.kind == Preferment::Levain)
            label = u"seed_levain";
        if (character_count(*text) > LONGEST_NAME)
            return FormulaFault{
                u"error_text_too_long"_s, field_name(language, label), 0, QString::number(LONGEST_NAME)};
    }

    // The reader takes a free row by its name, once.
    QSet<QString> free_names;
    for (const WrittenRow &row : formula.rows) {
        if (!row.is_free() || row.percent == 0.0)
            continue;
        const QString name = one_line_text(row.name);
        if (name.isEmpty())
            return FormulaFault{u"error_free_row_no_name"_s, {}};
        if (free_names.contains(name))
            return FormulaFault{u"error_free_row_twice"_s, quoted_content(name)};
        free_names.insert(name);
    }
    return std::nullopt;
}

namespace {

// The soaker, when there is one: its water as typed and the rows it soaks.
void write_soaker(Writer &writer, const SoakerInput &soaker, const NameList *keys)
{
    if (soaker.empty())
        return;
    writer.open(2, "soaker");
    writer.attribute("water", soaker.water);
    writer.end_open();
    for (const qsizetype position : soaker.rows) {
        if (!keys || position < 0 || position >= keys->size())
            continue;
        writer.open(3, "row");
        writer.attribute("key", keys->at(position));
        writer.end_empty();
    }
    for (const QString &name : soaker.free_rows) {
        writer.open(3, "free");
        writer.attribute("name", name);
        writer.end_empty();
    }
    writer.close(2, "soaker");
}

} // namespace

std::optional<QString> write_formula_file(
    const QString &path, const WrittenFormula &formula, const Catalogue &catalogue, const QString &language)
{
    // What would not read back is refused before anything is written, so
    // the file on disk is never one the program cannot open.
    if (const std::optional<FormulaFault> fault = unwritable_formula(u"EN"_s, formula))
        return formula_fault_text(u"EN"_s, *fault);
    if (!is_amount(formula.starter_hydration) || !is_amount(formula.amount))
        return u"the formula holds a figure that is not a number of 0 or more"_s;
    const NameList *keys = catalogue.INGREDIENTS.find(KEY_LANGUAGE);
    Writer writer;
    writer.open(0, "formula");
    writer.attribute("version", FORMAT_VERSION);
    writer.attribute("name", formula.name);
    writer.attribute("kind", formula.kind);
    writer.attribute("starter-hydration", formula.starter_hydration);
    writer.end_open();

    writer.open(1, "make");
    writer.attribute("basis", word_of(BASES, formula.basis));
    writer.attribute("grams", formula.amount);
    writer.end_empty();

    QSet<qsizetype> positions;
    for (const WrittenRow &row : formula.rows) {
        if (!is_amount(row.percent))
            return u"the percentage of %1 is not a number of 0 or more"_s.arg(quoted_content(row.name));
        // A row at 0 is no part of the formula; the reader leaves it out.
        if (row.percent == 0.0)
            continue;
        if (row.is_free()) {
            if (row.composition && !is_readable(*row.composition))
                return u"the composition of %1 is not shares from 0 to 1 that add up to at most 1"_s.arg(
                    quoted_content(row.name));
            writer.open(1, "free");
            writer.attribute("name", row.name);
            writer.attribute("percent", row.percent);
            if (row.price && !write_price(writer, *row.price, RowUnit::Gram))
                return u"the price of %1 does not fit its unit"_s.arg(quoted_content(row.name));
            if (row.composition || row.label) {
                writer.end_open();
                if (row.composition)
                    write_composition(writer, *row.composition);
                if (row.label && !write_label(writer, *row.label))
                    return u"the label data of %1 holds a figure out of bounds or an unknown allergen"_s.arg(
                        quoted_content(row.name));
                writer.close(1, "free");
            } else {
                writer.end_empty();
            }
        } else {
            if (!keys || row.position >= keys->size())
                return u"the row %1 is not in the ingredient list"_s.arg(quoted_content(row.name));
            if (positions.contains(row.position))
                return u"the row %1 is in the formula twice"_s.arg(quoted_content(row.name));
            positions.insert(row.position);
            writer.open(1, "row");
            writer.attribute("key", keys->at(row.position));
            // The name the baker saw, for reading the file; the key is what opens.
            if (!row.name.isEmpty())
                writer.attribute("name", row.name);
            writer.attribute("percent", row.percent);
            if (row.price && !write_price(writer, *row.price, unit_of_row_name(keys->at(row.position))))
                return u"the price of %1 does not fit its unit"_s.arg(quoted_content(row.name));
            writer.end_empty();
        }
    }

    const ProductionInput &production = formula.production;
    writer.open(1, "production");
    writer.end_open();
    writer.open(2, "order");
    writer.fields(ORDER_FIELDS, production.order);
    writer.attribute("weighed-as", word_of(PIECE_WEIGHTS, production.order.weighed_as));
    writer.end_empty();
    writer.open(2, "preferment");
    writer.attribute("kind", word_of(PREFERMENTS, production.preferment.kind));
    writer.fields(PREFERMENT_FIELDS, production.preferment);
    if (production.preferment.flours.empty() || !keys) {
        writer.end_empty();
    } else {
        writer.end_open();
        for (const qsizetype position : production.preferment.flours) {
            if (position < 0 || position >= keys->size())
                continue;
            writer.open(3, "flour");
            writer.attribute("key", keys->at(position));
            writer.end_empty();
        }
        writer.close(2, "preferment");
    }
    write_soaker(writer, production.soaker, keys);
    writer.open(2, "temperature");
    writer.fields(TEMPERATURE_FIELDS, production.temperature);
    writer.end_empty();
    writer.open(2, "mixer");
    writer.fields(MIXER_FIELDS, production);
    writer.end_empty();
    writer.close(1, "production");
    writer.close(0, "formula");

    return write_atomically(path, writer.bytes(), language);
}

QString formula_file_name(const QString &formula_name)
{
    // Neither a line break nor a character that turns the name round
    // belongs in a file name.
    QString name = formula_name;
    name.removeIf([](QChar c) { return is_out_of_line(c.unicode()); });
    name = name.trimmed();
    name.replace(u'/', u'-');
    if (name.isEmpty())
        return {};
    constexpr auto SUFFIX = ".xml"_L1;
    if (name.endsWith(SUFFIX, Qt::CaseInsensitive))
        name.chop(SUFFIX.size());
    if (name.isEmpty())
        return {};
    // Most file systems hold 255 bytes in a name; a longer proposal could
    // only fail to save. Cut between characters, never inside one.
    constexpr qsizetype LONGEST = 255 - SUFFIX.size();
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        const qsizetype width = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (bytes + width > LONGEST) {
            name.truncate(i);
            break;
        }
        bytes += width;
        if (pair)
            ++i;
    }
    return name + SUFFIX;
}

} // namespace corvalen
