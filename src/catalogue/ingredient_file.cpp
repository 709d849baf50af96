#include "catalogue/ingredient_file.h"

#include "catalogue/item_reader.h"

namespace corvalen {

// Named outside this file only by IngredientFileInHalves.
class IngredientReader final : public XmlHandler {
public:
    explicit IngredientReader(XmlFile &file)
        : file_(file), lists_(empty_language_lists()), translations_(file_, lists_, name_pool_)
    {
        dutch_ = lists_.find(QStringLiteral("NL"));
        // An ingredient with its translations takes a few hundred bytes, so
        // this spares the lists most of their growing on a large file.
        const auto expected = qsizetype(file.size() / 256);
        for (const QString &language : LANGUAGES)
            lists_.find(language)->reserve(expected);
        compositions_.reserve(std::size_t(expected));
    }

    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        if (depth == 2) {
            in_ingredient_ = is_named(name, "ingredient") && read_ingredient(attributes);
            in_cream_ = is_named(name, "extra") && is_cream(attributes.value("key"));
            composition_seen_ = false;
        } else if (depth == 3 && (in_ingredient_ || in_cream_) && is_named(name, "composition")) {
            // Only the first counts; one that does not read leaves none.
            if (!composition_seen_ && in_ingredient_) {
                compositions_.back() = read_composition(attributes);
            } else if (!composition_seen_) {
                cream_ = read_composition(attributes);
                cream_read_ = true;
            }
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

    IngredientFile take() { return {std::move(lists_), std::move(compositions_), cream_}; }

    // Adds what the reader of the file's later part read.
    void append(IngredientReader &&later)
    {
        for (const QString &language : LANGUAGES)
            lists_.find(language)->append(std::move(*later.lists_.find(language)));
        compositions_.insert(compositions_.end(), std::make_move_iterator(later.compositions_.begin()),
            std::make_move_iterator(later.compositions_.end()));
        if (later.cream_read_)
            cream_ = later.cream_;
    }

private:
    // An ingredient with a name and no lang other than NL is read.
    bool read_ingredient(const XmlAttributes &attributes)
    {
        const char *name = attributes.value("name");
        const char *language = attributes.value("lang");
        if (!name || !*name || (language && *language && !is_named(language, "NL")))
            return false;
        compositions_.emplace_back();
        if (std::optional<QString> dutch = name_pool_.name(name)) {
            dutch_->append(std::move(*dutch));
        } else {
            file_.fault(too_long_name(file_.line()));
            dutch_->append(QString());
        }
        return true;
    }

    static bool is_cream(const char *key) { return key && is_named(key, "extra 1"); }

    XmlFile &file_;
    NamePool name_pool_;
    LanguageLists lists_;
    NameList *dutch_ = nullptr;
    std::vector<std::optional<Composition>> compositions_;
    std::optional<Composition> cream_;
    bool cream_read_ = false; // a cream element's composition was read, maybe as none
    TranslationReader translations_;
    bool in_ingredient_ = false;
    bool in_cream_ = false;
    bool composition_seen_ = false;
};

IngredientFileInHalves::IngredientFileInHalves(const QString &data_dir)
    : halves_(std::make_unique<XmlFileInHalves<IngredientReader>>(data_dir, INGREDIENT_FILE))
{
}

IngredientFileInHalves::~IngredientFileInHalves() = default;

void IngredientFileInHalves::read_head()
{
    halves_->read_head();
}

void IngredientFileInHalves::read_tail()
{
    halves_->read_tail();
}

IngredientFile IngredientFileInHalves::take()
{
    return halves_->take();
}

IngredientFile read_ingredient_file(const QString &data_dir)
{
    return read_xml_file<IngredientReader>(data_dir, INGREDIENT_FILE);
}

LanguageLists load_ingredients(const QString &data_dir)
{
    return read_ingredient_file(data_dir).lists;
}

} // namespace corvalen
