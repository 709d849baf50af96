#pragma once

// Pieces the ingredient and recipe readers share: the per-language lists,
// names read from UTF-8, and the translations/translation elements under
// an item.

#include "catalogue/tables.h"
#include "catalogue/xml_file.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvalen {

// The longest name a data file may give, in characters. Names are row
// labels; a longer one is a fault of the file, and stops text gathering
// from growing without bound.
inline constexpr qsizetype LONGEST_NAME = 4096;

// Every language with an empty list, in LANGUAGES order.
LanguageLists empty_language_lists();

// The text of a number attribute read by the data-file rule.
std::optional<double> number_from_utf8(const char *utf8);

// The name these UTF-8 bytes spell, all of it (a byte-order mark at its
// start included), or nothing when it is longer than LONGEST_NAME
// characters.
std::optional<QString> name_from_utf8(std::string_view utf8);

// Decodes names many to a block of memory, each name sharing its block as a
// QString shares its data. A catalogue holds hundreds of thousands of short
// names, and a block of its own for each costs the allocator a third again.
class NameBlocks {
public:
    // As name_from_utf8.
    std::optional<QString> name(std::string_view utf8);

private:
    QString block_; // its data is the block; names hold references to it
    qsizetype used_ = 0;
};

// The fault text for a name longer than LONGEST_NAME.
QString too_long_name(qint64 line);

// Reads the translations/translation elements of one item (an ingredient or
// a recipe element at depth 2) into the lists of their languages. Only the
// text of a translation whose lang is a language code is gathered.
class TranslationReader {
public:
    TranslationReader(XmlFile &file, LanguageLists &lists);

    // Elements below a read item, depth 3 and deeper.
    void start(int depth, const char *name, const XmlAttributes &attributes);
    void end(int depth);
    void characters(std::string_view utf8);

private:
    XmlFile &file_;
    std::array<NameList *, 6> lists_{};
    std::array<std::string, 6> codes_; // the languages' codes, to compare with lang in place
    bool in_translations_ = false;
    NameList *gathering_for_ = nullptr;
    std::string text_;
    NameBlocks names_;
};

} // namespace corvalen
