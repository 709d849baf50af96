/*
 * Reads a list of ingredient prices from XML and writes it back. Reading goes through
 * read_price_file, which supplies a PriceReader: start_element sends the root to read_root and the
 * price rows to read_price, which checks a row with row_of before storing its price. Prices of
 * catalogue ingredients are kept by position, those of free rows by name. Writing checks the units
 * again and builds the whole text before the file is touched. Reader and writer share the element
 * names, attribute names and version, so they have to change together.
 */
#include "formula/price_list_file.h"

#include "catalogue/atomic_write.h"
#include "catalogue/data_file_error.h"
#include "catalogue/languages.h"
#include "catalogue/translation_reader.h"
#include "catalogue/xml_file.h"
#include "catalogue/xml_handler.h"
#include "formula/formula_texts.h"
#include "formula/formula_xml.h"

#include <QHash>
#include <QSet>

#include <new>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// The writer puts this in the root and the reader accepts just this text, so changing it makes
// files with the old number refused.
constexpr auto FORMAT_VERSION = "1";

// Collects prices while the XML is walked and notes the first fault found. It keeps a reference to
// the file, for line numbers, and so must not outlive it.
class PriceReader : public XmlHandler {
public:
    PriceReader(XmlFile &file, const Catalogue &catalogue) : file_(file)
    {
        // Maps each ingredient key to its position in the catalogue's list. If the catalogue has
        // no list for KEY_LANGUAGE the map stays empty, and rows with a key are then kept as free
        // rows.
        if (const NameList *keys = catalogue.INGREDIENTS.find(KEY_LANGUAGE)) {
            keys_ = *keys;
            for (qsizetype i = 0; i < keys->size(); ++i)
                positions_.insert(keys->at(i), i);
        }
    }

    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        saw_element_ = true;
        // Elements with other names or at a greater depth are passed over without a fault.
        if (depth == 1)
            read_root(name, attributes);
        else if (depth == 2 && is_named(name, "row"))
            read_price(attributes, false);
        else if (depth == 2 && is_named(name, "free"))
            read_price(attributes, true);
    }
    void end_element(int) override { }
    void characters(std::string_view) override { }

    [[nodiscard]] bool saw_element() const { return saw_element_; }
    const std::optional<FormulaFault> &fault() const { return fault_; }
    // Moves the prices out, so it is meant to be called once, at the end.
    PriceList take() { return std::move(prices_); }

private:
    // Remembers the first fault; the rest is still walked, so a document
    // that is not well-formed is reported as such.
    void fault(const QString &key, const QString &detail = {})
    {
        if (!fault_)
            fault_ = FormulaFault{key, detail};
    }

    // An absent attribute gives an empty text, which is not a fault here; row_of turns it into one
    // for a name. No value at all means the text was refused and the fault is already noted.
    std::optional<QString> text(const XmlAttributes &attributes, const char *name)
    {
        const char *value = attributes.value(name);
        if (!value)
            return QString();
        std::optional<QString> read = name_from_utf8(value);
        if (!read) {
            fault(u"file_long_text"_s, QString::number(file_.line()));
            return read;
        }
        return one_line_text(*read);
    }

    static QString quoted(const char *name, const char *value)
    {
        return QString::fromUtf8(name) + u"=\""_s + quoted_content(QString::fromUtf8(value)) + u'"';
    }

    // A wrong root or version throws instead of noting a fault, since the rows of another format
    // are not worth walking. The currency may be absent, and then stays as it was.
    void read_root(const char *name, const XmlAttributes &attributes)
    {
        if (!is_named(name, "prices") || !attributes.value("version"))
            throw NotThisFormat{{u"file_not_prices"_s, {}}};
        const char *version = attributes.value("version");
        if (!is_named(version, FORMAT_VERSION))
            throw NotThisFormat{{u"file_prices_version"_s, quoted_content(QString::fromUtf8(version))}};
        if (const char *currency = attributes.value("currency")) {
            const std::optional<QString> read = text(attributes, "currency");
            // A currency that is too long is noted and not stored, but the walk goes on.
            if (read && read->size() > LONGEST_CURRENCY)
                fault(u"file_value"_s, quoted("currency", currency));
            else if (read)
                prices_.currency = read->trimmed();
        }
    }

    // The row's place and unit, or -1 for a free row; nothing (and the
    // fault) for a row without a name or given twice.
    std::optional<std::pair<qsizetype, QString>> row_of(const XmlAttributes &attributes, bool free)
    {
        const std::optional<QString> name = text(attributes, free ? "name" : "key");
        if (!name)
            return std::nullopt;
        if (name->trimmed().isEmpty()) {
            fault(u"file_no_name"_s, QString::number(file_.line()));
            return std::nullopt;
        }
        // A key the catalogue lacks is a free row's name, as in a formula.
        const auto known = free ? positions_.cend() : positions_.constFind(*name);
        // An unknown key and a free row both end up with -1 here and are treated alike from this
        // point.
        const qsizetype position = known == positions_.cend() ? -1 : *known;
        // The prefix keeps free names apart from catalogue keys: a known key "salt" is remembered
        // as "salt" and a free row "salt" as "free:salt", so both can stand in one list. An
        // unknown key "malt" and a free row "malt" both give "free:malt", and the second is a
        // duplicate.
        const QString seen = position >= 0 ? *name : u"free:"_s + name->trimmed();
        if (seen_.contains(seen)) {
            fault(u"file_duplicate"_s, quoted_content(*name));
            return std::nullopt;
        }
        seen_.insert(seen);
        return std::pair{position, position >= 0 ? *name : name->trimmed()};
    }

    // A row is stored when its name and its price both pass; otherwise the fault is noted and the
    // row left out.
    void read_price(const XmlAttributes &attributes, bool free)
    {
        const auto row = row_of(attributes, free);
        if (!row)
            return;
        const auto &[position, name] = *row;
        // Free rows have no catalogue key to take a unit from and count as weighed in grams. The
        // writer uses the same rule.
        const RowUnit row_unit = position >= 0 ? unit_of_row_name(keys_.at(position)) : RowUnit::Gram;
        const char *per = attributes.value("per");
        const char *unit = attributes.value("unit");
        const PriceReading read = read_price_texts(attributes.value("price"), per, unit, row_unit);
        // A bad price or a unit that does not fit is reported with the row's name, a bad quantity
        // or unit word with the attribute as it was written.
        switch (read.fault) {
        case PriceReading::Fault::None:
            break;
        case PriceReading::Fault::Amount:
            fault(u"file_price"_s, quoted_content(name));
            return;
        case PriceReading::Fault::Quantity:
            fault(u"file_value"_s, quoted("per", per));
            return;
        case PriceReading::Fault::Unit:
            fault(u"file_value"_s, quoted("unit", unit));
            return;
        case PriceReading::Fault::UnitNotFit:
            fault(u"file_price_unit"_s, quoted_content(name));
            return;
        }
        if (position >= 0)
            prices_.rows[position] = *read.price;
        else
            prices_.free_rows[name] = *read.price;
    }

    XmlFile &file_;
    NameList keys_;
    QHash<QString, qsizetype> positions_;
    // Rows met so far, in the form row_of gives them.
    QSet<QString> seen_;
    PriceList prices_;
    std::optional<FormulaFault> fault_;
    bool saw_element_ = false;
};

// Makes one line of the file. The name can hold any text and goes through attribute_text; the
// element and attribute names come from the code and go in as they are.
QString price_element(const char *element, const char *name_attribute, const QString &name, const Price &price)
{
    return u"  <"_s + QLatin1String(element) + u' ' + QLatin1String(name_attribute) + u"=\""_s + attribute_text(name)
        + u"\" price=\""_s + exact_money_text(price.amount) + u"\" per=\""_s + exact_number_text(price.quantity)
        + u"\" unit=\""_s + QLatin1String(price_unit_word(price.unit)) + u"\"/>\n"_s;
}

} // namespace

// The first callback builds the reader in place for the opened file, the second moves its prices
// into the result. A caller should look at the fault before using the prices.
PriceFileRead read_price_file(const QString &path, const Catalogue &catalogue)
{
    PriceFileRead read;
    read.fault = read_own_document(
        path, LARGEST_PRICE_FILE, u"file_prices_too_large"_s,
        [&catalogue](XmlFile &file) { return PriceReader(file, catalogue); },
        [&read](PriceReader &reader) { read.prices = reader.take(); });
    return read;
}

QString price_file_error(const QString &language, const QString &path, const FormulaFault &fault)
{
    // Both texts are filled in by one call, so a percent sign with a digit in the path is not
    // taken for the second placeholder.
    return formula_text(language, u"prices_file_error").arg(path, formula_fault_text(language, fault));
}

// Returns words for the user when the list cannot be written. The checks come before the write, so
// a refused list leaves an existing file as it was.
std::optional<QString> write_price_file(
    const QString &path, const PriceList &prices, const Catalogue &catalogue, const QString &language)
{
    // The currency is put on one line and trimmed before it is measured, so outer spaces do not
    // count towards the limit.
    const QString currency = one_line_text(prices.currency).trimmed();
    if (currency.size() > LONGEST_CURRENCY)
        return formula_text(language, u"error_currency").arg(LONGEST_CURRENCY);
    const NameList *keys = catalogue.INGREDIENTS.find(KEY_LANGUAGE);
    QString out = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<prices version=\""_s + QLatin1String(FORMAT_VERSION)
        + u"\" currency=\""_s + attribute_text(currency) + u"\">\n"_s;
    for (const auto &[position, price] : prices.rows) {
        if (!keys || position < 0 || position >= keys->size())
            continue; // a list of another catalogue: its row is not this program's
        const QString &key = keys->at(position);
        // One price whose unit does not fit its ingredient refuses the whole list, rather than
        // leaving that price out unnoticed.
        if (!price_fits(price, unit_of_row_name(key)))
            return formula_fault_text(language, {u"file_price_unit"_s, quoted_content(key)});
        out += price_element("row", "key", key, price);
    }
    for (const auto &[name, price] : prices.free_rows) {
        const QString line = one_line_text(name).trimmed();
        if (line.isEmpty())
            continue; // a free row without a name has no price to keep
        if (line.size() > LONGEST_NAME)
            return formula_text(language, u"error_text_too_long")
                .arg(formula_text(language, u"free_row_name"), QString::number(LONGEST_NAME));
        // Checked against grams, as read_price does for a free row, so that the unit written is
        // judged by the same rule when read.
        if (!price_fits(price, RowUnit::Gram))
            return formula_fault_text(language, {u"file_price_unit"_s, quoted_content(line)});
        out += price_element("free", "name", line, price);
    }
    out += u"</prices>\n"_s;
    // The text is handed over whole, and the result of the write becomes the result of this
    // function.
    return write_atomically(path, out.toUtf8(), language);
}

} // namespace corvalen
