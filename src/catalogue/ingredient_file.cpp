/*
 * Turns the parse events of the ingredient file into names per language, a composition for each
 * ingredient and one for the cream. IngredientReader decides at depth 2 what kind of element it is
 * in, and its flags steer the deeper events until that element ends. Dutch names and compositions
 * grow together, one slot each per accepted ingredient, while other children go to the
 * TranslationReader. A composition that does not read is left empty and is not a fault of the
 * file.
 */
#include "catalogue/ingredient_file.h"

#include "catalogue/languages.h"
#include "catalogue/translation_reader.h"

#include <utility>

namespace corvalen {

namespace {

class IngredientReader final : public XmlHandler {
public:
    // lists_ is handed to translations_, so it must be declared, and thereby constructed, before
    // it.
    explicit IngredientReader(XmlFile &file) : file_(file), lists_(empty_language_lists()), translations_(file_, lists_)
    {
        dutch_ = lists_.find(KEY_LANGUAGE);
    }

    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        if (depth == 2) {
            // read_ingredient runs only when the name matches, and it adds a slot, so this must
            // happen once per element. The flag stays false for a refused ingredient, and its
            // children are then ignored.
            in_ingredient_ = is_named(name, "ingredient") && read_ingredient(attributes);
            in_cream_ = is_named(name, "extra") && is_cream(attributes.value("key"));
            composition_seen_ = false;
        } else if (depth == 3 && (in_ingredient_ || in_cream_) && is_named(name, "composition")) {
            // Only the first counts; one that does not read leaves none.
            if (!composition_seen_ && in_ingredient_)
                compositions_.back() = read_composition(attributes);
            else if (!composition_seen_)
                cream_ = read_composition(attributes);
            composition_seen_ = true;
        } else if (depth > 2 && in_ingredient_) {
            translations_.start(depth, name, attributes);
        }
    }

    void end_element(int depth) override
    {
        if (depth > 2 && in_ingredient_) {
            translations_.end(depth);
        } else if (depth == 2) {
            in_ingredient_ = false;
            in_cream_ = false;
        }
    }

    void characters(std::string_view utf8) override { translations_.characters(utf8); }

    // Moves the lists out, so it is for one call after the last event; dutch_ must not be used
    // afterwards.
    IngredientFile take() { return {std::move(lists_), std::move(compositions_), cream_}; }

private:
    // An ingredient with a name and no lang other than NL is read.
    bool read_ingredient(const XmlAttributes &attributes)
    {
        const char *name = attributes.value("name");
        const char *language = attributes.value("lang");
        if (!name || !*name || (language && *language && !is_named(language, "NL")))
            return false;
        // The empty slot goes in before the name is examined, and both branches below append one
        // name. That keeps the two lists parallel and makes back() the current ingredient's slot
        // in start_element.
        compositions_.emplace_back();
        if (std::optional<QString> dutch = names_.name(name)) {
            dutch_->append(std::move(*dutch));
        } else {
            // A name that is too long still takes its place, as an empty string, so the indexes
            // keep matching.
            file_.fault(too_long_name(file_.line()));
            dutch_->append(QString());
        }
        return true;
    }

    static bool is_cream(const char *key) { return key && is_named(key, "extra 1"); }

    XmlFile &file_;
    LanguageLists lists_;
    NameList *dutch_ = nullptr;
    std::vector<std::optional<Composition>> compositions_;
    std::optional<Composition> cream_;
    TranslationReader translations_;
    NameBlocks names_;
    bool in_ingredient_ = false;
    bool in_cream_ = false;
    bool composition_seen_ = false;
};

std::optional<Composition::Role> role_named(const char *text)
{
    using Role = Composition::Role;
    const std::pair<const char *, Role> roles[] = {
        {"flour", Role::Flour},
        {"liquid", Role::Liquid},
        {"fat", Role::Fat},
        {"sweetener", Role::Sweetener},
        {"roll-in", Role::RollIn},
        {"starter", Role::Starter},
        {"inclusion", Role::Inclusion},
    };
    for (const auto &[name, role] : roles) {
        if (is_named(text, name))
            return role;
    }
    return std::nullopt;
}

} // namespace

std::optional<Composition> read_composition(const XmlAttributes &attributes)
{
    Composition composition;
    const std::pair<const char *, double Composition::*> shares[] = {
        {"flour", &Composition::flour},
        {"water", &Composition::water},
        {"fat", &Composition::fat},
        {"sugar", &Composition::sugar},
        {"salt", &Composition::salt},
    };
    double sum = 0.0;
    for (const auto &[name, member] : shares) {
        const char *text = attributes.value(name);
        if (!text)
            continue;
        const std::optional<double> share = number_from_utf8(text);
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too.
        if (!share || !(*share >= 0.0 && *share <= 1.0))
            return std::nullopt;
        composition.*member = *share;
        // Shares of 0.6 and 0.4 pass, while 0.7 and 0.4 make 1.1 and void the composition. An
        // absent share adds nothing and keeps the member's default.
        sum += *share;
    }
    // A little room for shares written with few decimals.
    if (sum > 1.0 + 1e-9)
        return std::nullopt;
    // Leaving yeast or role out is allowed, but an unknown word discards the shares already read
    // as well.
    if (const char *yeast = attributes.value("yeast")) {
        if (is_named(yeast, "fresh"))
            composition.yeast = Composition::Yeast::Fresh;
        else if (is_named(yeast, "dry"))
            composition.yeast = Composition::Yeast::Dry;
        else
            return std::nullopt;
    }
    if (const char *role = attributes.value("role")) {
        const std::optional<Composition::Role> known = role_named(role);
        if (!known)
            return std::nullopt;
        composition.role = *known;
    }
    return composition;
}

IngredientFile read_ingredient_file(const QString &data_dir)
{
    return read_xml_file<IngredientReader>(data_dir, INGREDIENT_FILE);
}

LanguageLists load_ingredients(const QString &data_dir)
{
    // The whole file is read and checked, compositions included, before all but the names is
    // dropped.
    return read_ingredient_file(data_dir).lists;
}

} // namespace corvalen
