#pragma once

#include <string_view>

namespace corvalen {

// Whether the parser's NUL-terminated text is exactly this name. Compared in
// place: readers ask this of every element and attribute.
inline bool is_named(const char *text, std::string_view name)
{
    // A shorter text differs at its NUL, so no byte past it is read.
    for (const char c : name) {
        if (*text++ != c)
            return false;
    }
    return *text == '\0';
}

// The attributes of a start tag as the parser gives them: UTF-8 names and
// values, read in place.
class XmlAttributes {
public:
    explicit XmlAttributes(const char **pairs) : pairs_(pairs) { }
    // The value of the attribute with exactly this name and no namespace, or
    // nullptr when the tag has none.
    [[nodiscard]] const char *value(std::string_view name) const
    {
        for (const char **pair = pairs_; *pair; pair += 2) {
            if (is_named(pair[0], name))
                return pair[1];
        }
        return nullptr;
    }
    // Every name and value in turn, in document order, then nullptr.
    [[nodiscard]] const char *const *pairs() const { return pairs_; }

private:
    const char **pairs_;
};

// What a reader does with a file's elements. Depth 1 is the root element.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // name is the element's name; an element in a namespace never equals a
    // plain name ("ingredient"), whatever its prefix.
    virtual void start_element(int depth, const char *name, const XmlAttributes &attributes) = 0;
    virtual void end_element(int depth) = 0;
    // Character data, in pieces, only while gathering is on (see XmlFile).
    virtual void characters(std::string_view utf8) = 0;
};

} // namespace corvalen
