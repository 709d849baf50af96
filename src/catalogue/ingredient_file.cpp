#include "catalogue/ingredient_file.h"

#include "catalogue/item_reader.h"

namespace corvalen {

namespace {

class IngredientReader final : public XmlHandler {
public:
    explicit IngredientReader(XmlFile &file) : file_(file), lists_(empty_language_lists()), translations_(file_, lists_)
    {
        dutch_ = lists_.find(QStringLiteral("NL"));
    }

    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        if (depth == 2) {
            in_ingredient_ = std::strcmp(name, "ingredient") == 0 && read_ingredient(attributes);
        } else if (depth > 2 && in_ingredient_) {
            translations_.start(depth, name, attributes);
        }
    }

    void end_element(int depth) override
    {
        if (depth > 2 && in_ingredient_)
            translations_.end(depth);
        else if (depth == 2)
            in_ingredient_ = false;
    }

    void characters(std::string_view utf8) override { translations_.characters(utf8); }

    LanguageLists take() { return std::move(lists_); }

private:
    // An ingredient with a name and no lang other than NL is read.
    bool read_ingredient(const XmlAttributes &attributes)
    {
        const char *name = attributes.value("name");
        const char *language = attributes.value("lang");
        if (!name || !*name || (language && *language && std::strcmp(language, "NL") != 0))
            return false;
        if (std::optional<QString> dutch = name_from_utf8(name)) {
            dutch_->append(std::move(*dutch));
        } else {
            file_.fault(too_long_name(file_.line()));
            dutch_->append(QString());
        }
        return true;
    }

    XmlFile &file_;
    LanguageLists lists_;
    NameList *dutch_ = nullptr;
    TranslationReader translations_;
    bool in_ingredient_ = false;
};

} // namespace

LanguageLists load_ingredients(const QString &data_dir)
{
    XmlFile file(data_dir, INGREDIENT_FILE);
    IngredientReader reader(file);
    file.read(reader);
    return reader.take();
}

} // namespace corvalen
