#pragma once

#include "catalogue/ordered_map.h"

#include <QString>
#include <QStringList>

#include <span>

namespace corvalen {

// The six language codes, in the order every per-language loop runs.
extern const QStringList LANGUAGES;

// The language whose names key the catalogue's rows and recipes.
extern const QString KEY_LANGUAGE;

// Language code -> text key -> interface text.
using TextTable = OrderedMap<QString, OrderedMap<QString, QString>>;
extern const TextTable TEXTS;

// A text key and its text in each language, in LANGUAGES order: the one shape
// of every table of texts, here and in the features' own.
struct TextRow {
    QString key;
    QString texts[6];
};

// The rows of a table into language -> key -> text.
TextTable make_text_table(std::span<const TextRow> rows);

// The one lookup behind every table: a code no table knows reads as English,
// a key the table does not hold gives an empty text.
QString table_text(const TextTable &table, const QString &language, QStringView key);

// The interface text for a language and key. Both are always known codes and
// keys in this program; an unknown code reads as EN, an unknown key gives an
// empty text. Every table of texts below is looked up the same way.
QString text(const QString &language, const QString &key);

// Display names of the language selector, in its order, and their codes.
extern const QStringList LANGUAGE_DISPLAY_NAMES;
extern const OrderedMap<QString, QString> language_map;

// Row keys of the three free rows under the ingredient rows.
extern const QStringList EXTRA_INGREDIENTS;

// Default name of free row n (1, 2 or 3) in a language.
QString default_extra_name(const QString &language, int n);

// Shown instead of a total that no double can hold.
QString total_too_large_text(const QString &language);

// Shown when a rescale would give amounts that no double can hold.
QString amounts_too_large_text(const QString &language);

// Shown when a rescale would round every amount above 0 down to 0.
QString amounts_round_to_zero_text(const QString &language);

// What a screen reader calls the name field of free row n (1, 2 or 3).
QString extra_name_field_name(const QString &language, int n);

// Why a file cannot be replaced or read, in a language, as the clause that
// follows "cannot be opened:": "file_directory" (a folder stands there) and
// "file_not_regular" (a pipe or a device); empty for another key.
QString file_text(const QString &language, QStringView key);

// The name a recipe writes into the first extra row when it uses cream.
QString cream_name(const QString &language);

// The subject of a mailed recipe: the word for recipe in the language
// ("Rezept" in DE), "recipe" for a code it does not know.
QString mail_subject(const QString &language);

} // namespace corvalen
