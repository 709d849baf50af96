/*
 * Turns the attributes of one element into a Composition, or into nothing as soon as one of them
 * fails, so no half-read composition gets out.
 */
#include "catalogue/composition.h"

#include "catalogue/item_reader.h"
#include "catalogue/xml_file.h"

namespace corvalen {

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
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
        if (!share || !(*share >= 0.0 && *share <= 1.0))
            return std::nullopt;
        composition.*member = *share;
        sum += *share;
    }
    // A little room for shares written with few decimals.
    if (sum > 1.0 + 1e-9)
        return std::nullopt;
    // Without the attribute the yeast stays None; an unknown word discards the shares as well.
    if (const char *yeast = attributes.value("yeast")) {
        if (is_named(yeast, "fresh"))
            composition.yeast = Composition::Yeast::Fresh;
        else if (is_named(yeast, "dry"))
            composition.yeast = Composition::Yeast::Dry;
        else
            return std::nullopt;
    }
    // The role is not read here and is still Other.
    return composition;
}

} // namespace corvalen
