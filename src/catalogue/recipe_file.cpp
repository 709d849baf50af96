/*
 * Turns a stream of XML events into recipe tables, names per language and kinds. A recipe element
 * at depth 2 opens a recipe, ingredient elements at depth 4 fill its table, and its end tag files
 * the table and kind under the recipe's name. Translations go through a TranslationReader that
 * writes into the same language lists. Faults are only noted along the way: XmlFile::read throws
 * the first one after parsing.
 */
#include "catalogue/recipe_file.h"

#include "catalogue/languages.h"
#include "catalogue/translation_reader.h"

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

class RecipeReader final : public XmlHandler {
public:
    explicit RecipeReader(XmlFile &file) : file_(file), names_(empty_language_lists()), translations_(file_, names_)
    {
        dutch_ = names_.find(KEY_LANGUAGE);
        table_.reserve(16); // room for the rows of most recipes
    }

    // The root is depth 1. While in_recipe_ is false, everything below a depth 2 element is passed
    // over, so other elements and nameless recipes add nothing.
    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        if (depth == 2) {
            in_recipe_ = is_named(name, "recipe") && start_recipe(attributes);
            return;
        }
        if (depth < 3 || !in_recipe_)
            return;
        translations_.start(depth, name, attributes);
        if (depth == 3)
            in_ingredients_ = is_named(name, "ingredients");
        else if (depth == 4 && in_ingredients_ && is_named(name, "ingredient"))
            read_ingredient(attributes);
    }

    void end_element(int depth) override
    {
        if (depth > 2 && in_recipe_) {
            translations_.end(depth);
            if (depth == 3)
                in_ingredients_ = false;
        } else if (depth == 2 && in_recipe_) {
            // A later recipe of the same name replaces the earlier one's
            // table and kind. The copy takes only the room its rows need;
            // this table is kept for the next recipe's rows.
            recipes_.insert_or_assign(recipe_name_, table_);
            // The kind follows the last recipe of a name: if the first gives "bread" and the
            // second gives none, the entry is removed.
            if (kind_)
                kinds_.insert(recipe_name_, *kind_);
            else
                kinds_.remove(recipe_name_);
            in_recipe_ = false;
        }
    }

    void characters(std::string_view utf8) override { translations_.characters(utf8); }

    // Empties the results, so call it once, after reading: dutch_ and translations_ point into
    // names_.
    RecipeFile take() { return {std::move(recipes_), std::move(names_), std::move(kinds_)}; }

private:
    bool start_recipe(const XmlAttributes &attributes)
    {
        const char *name = attributes.value("name");
        // A recipe without a name is skipped without a fault, unlike an ingredient without one.
        if (!name || !*name)
            return false;
        if (std::optional<QString> dutch = name_from_utf8(name)) {
            recipe_name_ = std::move(*dutch);
        } else {
            // Reading goes on under an empty name, which no caller sees because the fault makes
            // the read throw.
            file_.fault(too_long_name(file_.line()));
            recipe_name_.clear();
        }
        dutch_->append(recipe_name_);
        kind_.reset();
        if (const char *kind = attributes.value("kind")) {
            kind_ = name_from_utf8(kind);
            if (!kind_)
                file_.fault(too_long_name(file_.line()));
        }
        // The table is shared by all recipes; without this, the previous one's rows would carry
        // over.
        table_.clear();
        return true;
    }

    void read_ingredient(const XmlAttributes &attributes)
    {
        const char *name_text = attributes.value("name");
        const char *amount_text = attributes.value("amount");
        // Only a fault needs the line and the recipe's name quoted.
        auto line = [this] { return QString::number(file_.line()); };
        auto recipe = [this] { return quoted_content(recipe_name_); };
        if (!name_text || !*name_text) {
            file_.fault(u"an <ingredient> of recipe \"%1\" at line %2 has no name"_s.arg(recipe(), line()));
            return;
        }
        const std::optional<QString> name = name_from_utf8(name_text);
        if (!name) {
            file_.fault(too_long_name(file_.line()));
            return;
        }
        if (!amount_text) {
            file_.fault(u"the <ingredient> \"%1\" of recipe \"%2\" at line %3 has no amount"_s.arg(
                quoted_content(*name), recipe(), line()));
            return;
        }
        const std::optional<double> amount = number_from_utf8(amount_text);
        if (!amount) {
            file_.fault(
                u"the <ingredient> \"%1\" of recipe \"%2\" at line %3 has an amount that is not a number: \"%4\""_s.arg(
                    quoted_content(*name), recipe(), line(), quoted_content(QString::fromUtf8(amount_text))));
            return;
        }
        // A repeated ingredient keeps its last amount: 500 and then 300 leaves 300.
        table_.insert_or_assign(*name, *amount);
    }

    XmlFile &file_;
    Recipes recipes_;
    // Must stay declared before translations_, whose constructor looks up its lists in here.
    LanguageLists names_;
    RecipeKinds kinds_;
    NameList *dutch_ = nullptr;
    TranslationReader translations_;
    bool in_recipe_ = false;
    bool in_ingredients_ = false;
    QString recipe_name_;
    // Empty when the recipe has no kind attribute; a kind of "" still counts as given.
    std::optional<QString> kind_;
    RecipeTable table_;
};

} // namespace

RecipeFile load_recipes(const QString &data_dir)
{
    return read_xml_file<RecipeReader>(data_dir, RECIPE_FILE);
}

} // namespace corvalen
