#include "catalogue/recipe_file.h"

#include "catalogue/item_reader.h"
#include "catalogue/languages.h"
#include "catalogue/position_table.h"

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// One QString per distinct ingredient name: recipes list the same few
// ingredients again and again, and each repeat then shares the first one's
// text instead of converting and storing its own.
class SharedNames {
public:
    explicit SharedNames(NamePool &name_pool) : name_pool_(name_pool) { }

    // The name for these UTF-8 bytes, or nothing when it is too long (as
    // NamePool::name).
    std::optional<QString> name(std::string_view utf8)
    {
        const std::size_t hash = hash_of(utf8);
        const std::size_t found = index_.find(hash, [&](std::size_t p) { return bytes_of(p) == utf8; });
        if (found != PositionTable::none)
            return names_[found].name;
        std::optional<QString> name = name_pool_.name(utf8);
        if (!name)
            return name;
        index_.insert(hash, names_.size(), [this](std::size_t p) { return hash_of(bytes_of(p)); });
        names_.push_back({bytes_.size(), utf8.size(), *name});
        bytes_.append(utf8);
        return name;
    }

private:
    struct Entry {
        std::size_t offset;
        std::size_t length;
        QString name;
    };

    static std::size_t hash_of(std::string_view utf8)
    {
        return qHash(QByteArrayView(utf8.data(), qsizetype(utf8.size())), PositionTable::seed());
    }
    [[nodiscard]] std::string_view bytes_of(std::size_t p) const
    {
        return std::string_view(bytes_).substr(names_[p].offset, names_[p].length);
    }

    NamePool &name_pool_;
    std::string bytes_; // every distinct name's UTF-8, one after another
    std::vector<Entry> names_;
    PositionTable index_;
};

} // namespace

// Named outside this file only by RecipeFileInHalves.
class RecipeReader final : public XmlHandler {
public:
    explicit RecipeReader(XmlFile &file)
        : file_(file), names_(empty_language_lists()), translations_(file_, names_, name_pool_)
    {
        dutch_ = names_.find(KEY_LANGUAGE);
        table_.reserve(16); // room for the rows of most recipes
        // A recipe with its translations and rows takes most of a kilobyte.
        const auto expected = std::size_t(file.size() / 512);
        recipes_.reserve(expected);
        for (const QString &language : LANGUAGES)
            names_.find(language)->reserve(qsizetype(expected));
    }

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
            // table. The copy takes only the room its rows need; this table
            // is kept for the next recipe's rows.
            recipes_.insert_or_assign(recipe_name_, table_);
            in_recipe_ = false;
        }
    }

    void characters(std::string_view utf8) override { translations_.characters(utf8); }

    std::pair<Recipes, LanguageLists> take() { return {std::move(recipes_), std::move(names_)}; }

    // Adds what the reader of the file's later part read: a recipe read
    // again replaces the earlier one's table, as within one part.
    void append(RecipeReader &&later)
    {
        recipes_.merge(std::move(later.recipes_));
        for (const QString &language : LANGUAGES)
            names_.find(language)->append(std::move(*later.names_.find(language)));
    }

private:
    bool start_recipe(const XmlAttributes &attributes)
    {
        const char *name = attributes.value("name");
        if (!name || !*name)
            return false;
        if (std::optional<QString> dutch = name_pool_.name(name)) {
            recipe_name_ = std::move(*dutch);
        } else {
            file_.fault(too_long_name(file_.line()));
            recipe_name_.clear();
        }
        dutch_->append(recipe_name_);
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
        const std::optional<QString> name = row_names_.name(name_text);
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
        table_.insert_or_assign(*name, *amount);
    }

    XmlFile &file_;
    NamePool name_pool_;
    Recipes recipes_;
    LanguageLists names_;
    NameList *dutch_ = nullptr;
    TranslationReader translations_;
    bool in_recipe_ = false;
    bool in_ingredients_ = false;
    QString recipe_name_;
    RecipeTable table_;
    SharedNames row_names_{name_pool_};
};

RecipeFileInHalves::RecipeFileInHalves(const QString &data_dir)
    : halves_(std::make_unique<XmlFileInHalves<RecipeReader>>(data_dir, RECIPE_FILE))
{
}

RecipeFileInHalves::~RecipeFileInHalves() = default;

void RecipeFileInHalves::read_head()
{
    halves_->read_head();
}

void RecipeFileInHalves::read_tail()
{
    halves_->read_tail();
}

std::pair<Recipes, LanguageLists> RecipeFileInHalves::take()
{
    return halves_->take();
}

std::pair<Recipes, LanguageLists> load_recipes(const QString &data_dir)
{
    return read_xml_file<RecipeReader>(data_dir, RECIPE_FILE);
}

} // namespace corvalen
