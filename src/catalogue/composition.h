#pragma once

#include <optional>

namespace corvalen {

class XmlAttributes;

// What one gram of an ingredient is made of, as shares of its weight after
// conversion: the flour, water, fat, sugar and salt it brings to a dough,
// and whether it is yeast. Unstated parts count as 0.
struct Composition {
    enum class Yeast { None, Fresh, Dry };

    double flour = 0.0;
    double water = 0.0;
    double fat = 0.0;
    double sugar = 0.0;
    double salt = 0.0;
    Yeast yeast = Yeast::None;
    // How a baker counts the ingredient beyond its shares.
    enum class Role { Other, Flour, Liquid, Fat, Sweetener, RollIn, Starter, Inclusion };
    Role role = Role::Other;

    friend bool operator==(const Composition &, const Composition &) = default;
};

// A <composition> element's attributes, or nothing when one of them is not
// a share from 0 to 1, the shares add up to more than 1, or the yeast is
// neither "fresh" nor "dry". Such an ingredient counts only by its weight.
std::optional<Composition> read_composition(const XmlAttributes &attributes);

} // namespace corvalen
