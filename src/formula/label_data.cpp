/*
 * Reads the label file into LabelData in one pass and holds the rules for figures and allergen
 * keys. LabelReader builds one entry at a time: an element at depth 2 opens it, its children at
 * depth 3 fill it, and the end of the element checks it and moves it into the result. What is
 * wrong in the content is reported to the XmlFile as a fault. The checks of a free row's label use
 * the same bounds and keys as the reader, so both accept the same values.
 */
#include "formula/label_data.h"

#include "catalogue/data_file_error.h"
#include "catalogue/languages.h"
#include "catalogue/translation_reader.h"
#include "catalogue/xml_file.h"

#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace corvalen {

namespace {

// allergen_keys gives the groups and their kinds in the order of these lists.
const QStringList ALLERGEN_GROUPS = {u"gluten"_s, u"crustaceans"_s, u"eggs"_s, u"fish"_s, u"peanuts"_s, u"soybeans"_s,
    u"milk"_s, u"nuts"_s, u"celery"_s, u"mustard"_s, u"sesame"_s, u"sulphites"_s, u"lupin"_s, u"molluscs"_s};
const QStringList GLUTEN_KINDS = {u"wheat"_s, u"rye"_s, u"barley"_s, u"oats"_s, u"spelt"_s, u"kamut"_s};
const QStringList NUT_KINDS = {u"almonds"_s, u"hazelnuts"_s, u"walnuts"_s, u"cashews"_s, u"pecans"_s, u"brazil"_s,
    u"pistachios"_s, u"macadamia"_s};

// Both ends are allowed. NaN fails the comparisons and so is no figure.
bool is_figure(double value, double most)
{
    return value >= 0.0 && value <= most;
}

class LabelReader final : public XmlHandler {
public:
    explicit LabelReader(XmlFile &file) : file_(file) { }

    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        // Children count only while an entry is open; those of a skipped element find entry_ empty
        // and are passed over.
        if (depth == 2) {
            start_entry(name, attributes);
        } else if (depth == 3 && entry_) {
            if (is_named(name, "name"))
                start_name(attributes);
            else if (is_named(name, "nutrients"))
                read_nutrients(attributes);
            else if (is_named(name, "part"))
                read_part(attributes);
        }
    }

    void end_element(int depth) override
    {
        // Only a name with a known language sets language_, so the end of a nutrients or part
        // element does nothing here. Setting it back to -1 keeps the next child from being taken
        // for a name.
        if (depth == 3 && language_ >= 0) {
            if (const std::optional<QString> text = name_from_utf8(text_))
                entry_->names[static_cast<std::size_t>(language_)] = text->trimmed();
            else
                file_.fault(u"a name is too long at line %1"_s.arg(file_.line()));
            language_ = -1;
            text_.clear();
            file_.gather_text(false);
        } else if (depth == 2) {
            finish_entry();
        }
    }

    void characters(std::string_view utf8) override { text_.append(utf8); }

    LabelData take() { return std::move(data_); }

private:
    void start_entry(const char *name, const XmlAttributes &attributes)
    {
        const char *key = attributes.value(is_named(name, "extra") ? "key" : "name");
        if (!key || !(is_named(name, "ingredient") || is_named(name, "extra")))
            return;
        key_ = QString::fromUtf8(key);
        is_cream_ = is_named(name, "extra");
        // Leaving before entry_ is made skips the whole element, its children and its end
        // included.
        if (is_cream_ && key_ != u"extra 1")
            return;
        entry_.emplace();
        const char *water = attributes.value("added-water");
        entry_->added_water = water && is_named(water, "yes");
        if (const char *allergens = attributes.value("allergens")) {
            // Keys are parted by spaces, and doubled spaces give no empty key: "gluten:wheat
            // milk" is two keys.
            entry_->allergens = QString::fromUtf8(allergens).split(u' ', Qt::SkipEmptyParts);
            for (const QString &allergen : std::as_const(entry_->allergens)) {
                if (!is_allergen_key(allergen))
                    file_.fault(u"%1 is not an allergen, at line %2"_s.arg(quoted_content(allergen)).arg(file_.line()));
            }
        }
    }

    void finish_entry()
    {
        if (!entry_)
            return;
        if (!entry_->nutrients && entry_->parts.empty())
            file_.fault(u"%1 has neither nutrients nor parts"_s.arg(quoted_content(key_)));
        // The parts make up the whole ingredient, no more and no less.
        double parts = 0.0;
        for (const LabelPart &part : entry_->parts)
            parts += part.share;
        // Shares are summed in binary, so an exact test would refuse good data: 0.7 + 0.2 + 0.1
        // comes to 0.9999999999999999. A sum of 0.999 is still a fault.
        if (!entry_->parts.empty() && std::abs(parts - 1.0) > 1e-9)
            file_.fault(u"the parts of %1 do not add up to 1"_s.arg(quoted_content(key_)));
        // A name left empty would drop the ingredient, and its allergens,
        // from the label in that language.
        for (std::size_t i = 0; i < entry_->names.size(); ++i) {
            if (entry_->names[i].isEmpty())
                file_.fault(u"%1 has no name in %2"_s.arg(quoted_content(key_), LANGUAGES[static_cast<qsizetype>(i)]));
        }
        // A key met twice keeps the later entry.
        if (is_cream_)
            data_.cream = std::move(*entry_);
        else
            data_.ingredients[key_] = std::move(*entry_);
        // A moved-from optional still holds a value. Without the reset, the end of a skipped
        // element would finish this entry again.
        entry_.reset();
    }

    void start_name(const XmlAttributes &attributes)
    {
        const char *language = attributes.value("lang");
        // The place in LANGUAGES is also the place in the entry's names. With an unknown language
        // it stays -1, and end_element ignores the element's text.
        language_ = language ? static_cast<int>(LANGUAGES.indexOf(QString::fromUtf8(language))) : -1;
        if (language_ < 0) {
            file_.fault(u"a name without a known lang at line %1"_s.arg(file_.line()));
            return;
        }
        text_.clear();
        file_.gather_text(true);
    }

    // A number from 0 to the most a share can be, or a fault.
    std::optional<double> figure(const char *text, double largest)
    {
        const std::optional<double> value = number_from_utf8(text);
        if (!value || !is_figure(*value, largest)) {
            file_.fault(u"%1 is not a figure from 0 to %2, at line %3"_s.arg(quoted_content(QString::fromUtf8(text)))
                            .arg(largest)
                            .arg(file_.line()));
            return std::nullopt;
        }
        return value;
    }

    void read_nutrients(const XmlAttributes &attributes)
    {
        Nutrients nutrients;
        for (const auto &[name, member, most] : NUTRIENT_FIELDS) {
            // An attribute left out leaves the figure absent, while "0" is a known zero.
            if (const char *text = attributes.value(name))
                nutrients.*member = figure(text, most);
        }
        if (const char *source = attributes.value("source"))
            entry_->source = QString::fromUtf8(source);
        entry_->nutrients = nutrients;
    }

    void read_part(const XmlAttributes &attributes)
    {
        const char *key = attributes.value("name");
        const char *share = attributes.value("share");
        if (!key || !share) {
            file_.fault(u"a part needs a name and a share, at line %1"_s.arg(file_.line()));
            return;
        }
        // A share is a fraction, not a percentage: half is 0.5. The sum is checked in
        // finish_entry, once all parts are in.
        if (const std::optional<double> value = figure(share, 1.0))
            entry_->parts.push_back({QString::fromUtf8(key), *value});
    }

    XmlFile &file_;
    LabelData data_;
    // Holds a value only between the start and the end of an element that is kept.
    std::optional<LabelEntry> entry_;
    QString key_;
    bool is_cream_ = false;
    int language_ = -1;
    // The name's raw bytes, gathered piece by piece and decoded only when the element ends.
    std::string text_;
};

} // namespace

// The order matters outside this file: the free row's typed figures and their headings are matched
// to it by position.
const std::array<NutrientField, 8> NUTRIENT_FIELDS{{
    {"water", &Nutrients::water, MOST_GRAMS},
    {"protein", &Nutrients::protein, MOST_GRAMS},
    {"fat", &Nutrients::fat, MOST_GRAMS},
    {"saturates", &Nutrients::saturates, MOST_GRAMS},
    {"carbohydrate", &Nutrients::carbohydrate, MOST_GRAMS},
    {"sugars", &Nutrients::sugars, MOST_GRAMS},
    {"fibre", &Nutrients::fibre, MOST_GRAMS},
    {"sodium-mg", &Nutrients::sodium_mg, MOST_SODIUM_MG},
}};

// Absent figures are fit. Test the optional and not its text: an empty allergen key is returned as
// an empty string that is present.
std::optional<QString> free_row_label_fault(const FreeRowLabel &label)
{
    for (const auto &[name, member, most] : NUTRIENT_FIELDS) {
        const std::optional<double> &value = label.nutrients.*member;
        if (value && !is_figure(*value, most))
            return QString::fromLatin1(name);
    }
    for (const QString &allergen : label.allergens) {
        if (!is_allergen_key(allergen))
            return allergen;
    }
    return std::nullopt;
}

// Must agree with is_allergen_key: plain "gluten" is left out because a kind is required, while
// "nuts" stands both alone and before its kinds.
QStringList allergen_keys()
{
    QStringList keys;
    for (const QString &group : ALLERGEN_GROUPS) {
        if (group != u"gluten")
            keys.append(group);
        const QStringList *kinds = group == u"gluten" ? &GLUTEN_KINDS : group == u"nuts" ? &NUT_KINDS : nullptr;
        // A group without kinds has a null list, which ends the loop before it is read.
        for (qsizetype i = 0; kinds && i < kinds->size(); ++i)
            keys.append(group + u':' + kinds->at(i));
    }
    return keys;
}

QString LabelEntry::name(const QString &language) const
{
    const qsizetype index = LANGUAGES.indexOf(language);
    // The fallback needs "EN" to be in LANGUAGES; otherwise the index would be out of range.
    return names[static_cast<std::size_t>(index >= 0 ? index : LANGUAGES.indexOf(u"EN"_s))];
}

// "gluten:wheat" has the group "gluten", and the text from position 7 is the kind "wheat", which
// is listed. "milk" equals its group and passes; "milk:wheat" fails, as only gluten and nuts have
// kinds.
bool is_allergen_key(const QString &key)
{
    const QString group = allergen_group(key);
    if (!ALLERGEN_GROUPS.contains(group))
        return false;
    if (group == key)
        return group != u"gluten";
    const QString kind = key.mid(group.size() + 1);
    return (group == u"gluten" && GLUTEN_KINDS.contains(kind)) || (group == u"nuts" && NUT_KINDS.contains(kind));
}

QString allergen_group(const QString &key)
{
    // Without a colon the whole key comes back, which is how is_allergen_key tells a plain group
    // from a kind.
    return key.section(u':', 0, 0);
}

LabelData read_label_data(const QString &data_dir)
{
    return read_xml_file<LabelReader>(data_dir, LABEL_FILE);
}

} // namespace corvalen
