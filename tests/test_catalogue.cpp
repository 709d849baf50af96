// The catalogue: interface texts, the three data-file readers and the tables
// built from them. Most cases write their own small files into a temporary
// directory, so each row shows the XML it is about.

#include "catalogue/catalogue.h"
#include "catalogue/normalize.h"
#include "catalogue/translation_reader.h"
#include "support/fixture_catalogue.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

// How one data file is laid out in a test directory.
struct FileSetup {
    // The kinds decide what place() creates at a path. Text and Unreadable both write the bytes
    // first, Missing creates nothing, and Directory and Fifo put something at the path that exists
    // but is no ordinary file.
    enum class Kind { Text, Missing, Directory, Fifo, Unreadable };
    Kind kind = Kind::Text;
    // Used for Text and Unreadable; the other helpers leave it empty and place() never looks at it
    // for them.
    QByteArray text;
};

// The short helpers below keep the data rows readable. They stand before DataFiles because its
// default members call xml().
FileSetup xml(const QByteArray &text)
{
    return {FileSetup::Kind::Text, text};
}
FileSetup missing()
{
    return {FileSetup::Kind::Missing, {}};
}
FileSetup directory()
{
    return {FileSetup::Kind::Directory, {}};
}
FileSetup fifo()
{
    return {FileSetup::Kind::Fifo, {}};
}
// The text still has to be given: it is written before the permissions are taken away, so the one
// thing wrong with the file is that it cannot be opened for reading.
FileSetup unreadable(const QByteArray &text)
{
    return {FileSetup::Kind::Unreadable, text};
}

// The three files of a data directory; each is a valid empty document unless
// a case says otherwise.
struct DataFiles {
    // The defaults are documents with a root and no children, so a row sets just the member it is
    // about and the other two files load without error. The order of the members matters too,
    // because rows use designated initializers, which must follow the order of declaration.
    FileSetup ingredients = xml("<ingredients/>");
    FileSetup recipes = xml("<recipes/>");
    FileSetup conversions = xml("<conversions/>");

    // Lets a test skip the rows that depend on file permissions when it runs as root, since root
    // can open a file whatever its permission bits say.
    [[nodiscard]] bool has_unreadable() const
    {
        return ingredients.kind == FileSetup::Kind::Unreadable || recipes.kind == FileSetup::Kind::Unreadable
            || conversions.kind == FileSetup::Kind::Unreadable;
    }
};

// Puts one entry of a data directory in place and returns whether that worked. It expects a path
// where nothing exists yet: Missing simply returns true without removing anything, and mkdir and
// mkfifo fail on a path that is already taken.
bool place(const QString &path, const FileSetup &setup)
{
    switch (setup.kind) {
    case FileSetup::Kind::Missing:
        return true;
    case FileSetup::Kind::Directory:
        return QDir().mkdir(path);
    case FileSetup::Kind::Fifo:
        // No process ever opens this FIFO for writing. A plain blocking open for reading would
        // therefore wait forever, so a reader has to look at the type of the file before it opens
        // it, and a reader that does not would hang the test here.
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case FileSetup::Kind::Text:
    case FileSetup::Kind::Unreadable: {
        // The write has to come before the change of permissions, as a file without any permission
        // bits could not be opened for writing by an ordinary user. A short write counts as
        // failure, so a case never runs on half a document.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(setup.text) != setup.text.size())
            return false;
        file.close();
        // An empty set of flags clears read, write and execute for owner, group and others. A Text
        // file is done at this point and keeps the permissions it was created with.
        return setup.kind == FileSetup::Kind::Text || file.setPermissions({});
    }
    }
    // Each case above returns, so this is reached just for a value outside the enumeration; it
    // also gives the function a return on every path for the compiler.
    return false;
}

// Lays out the three files the readers look for, under the exact names they expect. The chain
// stops at the first step that fails, and isValid() comes first so that nothing is written when
// the temporary directory could not be made. Callers wrap it in QVERIFY, so a broken set-up shows
// as such and not as a reader error.
bool write_data_files(const QTemporaryDir &dir, const DataFiles &files)
{
    return dir.isValid() && place(dir.filePath(u"Corvalen1.xml"_s), files.ingredients)
        && place(dir.filePath(u"Corvalen2.xml"_s), files.recipes)
        && place(dir.filePath(u"Corvalen3.xml"_s), files.conversions);
}

// Stands in the ingredient rows below for a translation the file leaves out.
const QString ABSENT = u"<absent>"_s;

// An ingredient file from one row of names per ingredient, in LANGUAGES order.
QByteArray ingredient_file(const QList<QStringList> &ingredients)
{
    // The first name of a row becomes the name attribute and the rest become translations, so the
    // row must not be empty and may not be longer than LANGUAGES. An empty string still writes a
    // translation element, with no text in it, while ABSENT writes none; the two give different
    // lists when read.
    QString text = u"<ingredients>\n"_s;
    for (const QStringList &names : ingredients) {
        // Escaping keeps names with an ampersand, a quote or an angle bracket from breaking the
        // document, both here in an attribute and below in element text.
        text += u"  <ingredient name=\"%1\">\n    <translations>\n"_s.arg(names[0].toHtmlEscaped());
        // Starts at 1 because index 0 is the NL name, already written as the attribute. From there
        // i is the same position in the row and in LANGUAGES: for BLOEM, i = 1 writes Farine (g)
        // with lang FR and i = 5 writes Farina (g) with lang IT.
        for (qsizetype i = 1; i < names.size(); ++i) {
            if (names[i] != ABSENT)
                text += u"      <translation lang=\"%1\">%2</translation>\n"_s.arg(
                    LANGUAGES[i], names[i].toHtmlEscaped());
        }
        text += u"    </translations>\n  </ingredient>\n"_s;
    }
    return (text + u"</ingredients>\n"_s).toUtf8();
}

// These rows follow the order of LANGUAGES: NL, FR, EN, DE, ES, IT. A changed order would put
// names under the wrong language in ingredient_file().
const QStringList BLOEM{
    u"Bloem (g)"_s, u"Farine (g)"_s, u"Flour (g)"_s, u"Mehl (g)"_s, u"Harina (g)"_s, u"Farina (g)"_s};
// The NL and EN names are equal on purpose or not, but cases rely on it: the tables of two
// languages may hold the same key without affecting each other.
const QStringList WATER{
    u"Water (ml)"_s, u"Eau (ml)"_s, u"Water (ml)"_s, u"Wasser (ml)"_s, u"Agua (ml)"_s, u"Acqua (ml)"_s};
const QStringList ZOUT{u"Zout (g)"_s, u"Sel (g)"_s, u"Salt (g)"_s, u"Salz (g)"_s, u"Sal (g)"_s, u"Sale (g)"_s};

// Writes the shortest decimal text that reads back as the same double, so 1.03 shows as 1.03 and
// 1.0 shows as plain 1. Expected strings in the rows must be written in that form: Ei (st)=1, not
// Ei (st)=1.0.
QString number(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Tables as "key=value" lines in their order, so a failure shows the table.
QStringList lines(const OrderedMap<QString, double> &table)
{
    // The lines follow the iteration order of the table, so comparing two results checks order as
    // well as content. A table with the right factors in the wrong order fails.
    QStringList result;
    for (const auto &[key, value] : table)
        result.append(key + u'=' + number(value));
    return result;
}

QStringList lines(const ConversionTable &table)
{
    QStringList result;
    for (const auto &[key, value] : table)
        result.append(key + u'=' + number(value));
    return result;
}

// Both sides are names here, so a line reads source=target, as in Bloem=Farine. The other
// overloads put a number after the sign.
QStringList lines(const NameMap &map)
{
    QStringList result;
    for (const auto &[source, target] : map)
        result.append(source + u'=' + target);
    return result;
}

// Builds on the overload for a single table: a recipe with two ingredients shows as Brood:
// Bloem=600; Zout=10. A recipe without ingredients keeps the colon and the space after it, which
// is why expected rows hold strings such as Pizza: with a trailing blank.
QStringList lines(const Recipes &recipes)
{
    QStringList result;
    for (const auto &[name, table] : recipes)
        result.append(name + u": "_s + lines(table).join(u"; "_s));
    return result;
}

// The entries are a plain sequence and not a map, so a name that occurs twice in the file gives
// two lines here. The conversion reader tests depend on seeing both.
QStringList lines(const std::vector<ConversionEntry> &entries)
{
    QStringList result;
    for (const ConversionEntry &entry : entries)
        result.append(entry.name + u'=' + number(entry.factor));
    return result;
}

// The per-language lists of a table, in LANGUAGES order; fails when the
// table's languages are not exactly LANGUAGES in that order.
template <typename Table> bool keyed_by_languages(const Table &table)
{
    // Collects the keys in iteration order and compares them with LANGUAGES as a whole, so a
    // language that is missing, extra or out of place gives false. As a template it serves any
    // table that iterates as pairs with the language first.
    QStringList keys;
    for (const auto &item : table)
        keys.append(item.first);
    return keys == LANGUAGES;
}

// Looks each language up by its code, so the result has six lists in LANGUAGES order whatever
// order the table itself has. That is why tests that care about the order of the table also call
// keyed_by_languages().
QList<QStringList> per_language(const LanguageLists &lists)
{
    QList<QStringList> result;
    for (const QString &language : LANGUAGES)
        result.append(lists.value(language));
    return result;
}

// The same view for conversion tables, with each table already turned into key=factor lines, so
// one QCOMPARE covers six tables.
QList<QStringList> per_language(const ConversionTables &tables)
{
    QList<QStringList> result;
    for (const QString &language : LANGUAGES)
        result.append(lines(tables.value(language)));
    return result;
}

// Every name and key anywhere in the catalogue.
QStringList every_name(const Catalogue &catalogue)
{
    // Gathers the text that came from the files so that a test can search it in one go.
    // Conversions and recipes go through lines(), so their names carry a factor or an amount
    // behind them, which does not disturb a search for a substring.
    QStringList names;
    for (const auto &[language, list] : catalogue.INGREDIENTS)
        names += list;
    for (const auto &[language, list] : catalogue.RECIPE_NAMES)
        names += list;
    for (const auto &[language, table] : catalogue.CONVERSIONS)
        names += lines(table);
    names += lines(catalogue.RECIPES);
    return names;
}

// Gives depth opening tags, then the inner text, then as many closing tags: nested(2, "lost") is
// an x element in an x element around the word lost. The result is well formed by itself and can
// be put inside any element.
QByteArray nested(int depth, const QByteArray &inside = {})
{
    return QByteArray("<x>").repeated(depth) + inside + QByteArray("</x>").repeated(depth);
}

// A billion-laughs document: ten levels of entities, each ten of the last.
QByteArray entity_bomb(const QByteArray &body)
{
    // The entity e0 is five characters long. Each level repeats the one below ten times, so e1
    // expands to 50 characters and e9 to 5,000,000,000, from a document of well under a kilobyte.
    // The body decides where e9 is used.
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY e0 \"laugh\">\n";
    for (int level = 1; level <= 9; ++level) {
        doc += "<!ENTITY e" + QByteArray::number(level) + " \"";
        // For level 1 this writes ten references to e0, for level 2 ten references to e1, and so
        // on. The references are left unexpanded in the declaration; the growth happens when the
        // body refers to the top level.
        for (int k = 0; k < 10; ++k)
            doc += "&e" + QByteArray::number(level - 1) + ";";
        doc += "\">\n";
    }
    return doc + "]>\n" + body;
}

// The code units are taken as they lie in memory, in the byte order of the machine. The byte-order
// mark is written the same way, so it tells the reader which order that is.
QByteArray utf16_with_byte_order_mark(const QString &text)
{
    const QString marked = QChar(QChar::ByteOrderMark) + text;
    // Two bytes for each UTF-16 code unit. This constructor of QByteArray copies the bytes, so the
    // result stays valid after the local string is gone.
    return {reinterpret_cast<const char *>(marked.utf16()), marked.size() * 2};
}

// Writes UTF-32 with the lowest byte first, whatever the machine. The mark U+FEFF comes out as ff
// fe 00 00, which begins with the same two bytes as a little-endian UTF-16 mark, so a reader has
// to look at four bytes to tell them apart.
QByteArray utf32_with_byte_order_mark(const QString &text)
{
    QByteArray bytes;
    // toUcs4() joins surrogate pairs, so a character beyond the BMP takes four bytes here and not
    // eight.
    for (const char32_t c : (QChar(QChar::ByteOrderMark) + text).toUcs4()) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((c >> shift) & 0xff));
    }
    return bytes;
}

// A line per ingredient, for files of some size.
QByteArray many_ingredients(int count, const QByteArray &tag)
{
    // With tag a, number 14 gives the ingredient a14 (g) with FR fa14 and EN ea14. DE, ES and IT
    // get no translation, so those lists stay empty. Numbering keeps the names distinct, so each
    // one can be traced back to its place in the file.
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        text += "  <ingredient name=\"" + tag + QByteArray::number(i) + " (g)\"><translations>"
            + "<translation lang=\"FR\">f" + tag + QByteArray::number(i) + "</translation>"
            + "<translation lang=\"EN\">e" + tag + QByteArray::number(i) + "</translation></translations>"
            + "<composition water=\"0.5\"/></ingredient>\n";
    }
    return text;
}

// The directory comes from a compile definition, so the test finds its data from any working
// directory.
const QString TEST_DATA = QStringLiteral(CORVALEN_TEST_DATA_DIR);

} // namespace

// Tests the catalogue from the bottom up: fixed texts, failures of the readers, what the readers
// take from each file, and the tables built from the three together. Qt Test calls each private
// slot; a slot whose name ends in _data fills a table first, and the slot without that ending then
// runs once per row, fetching the columns by name. The type given to QFETCH must be the type the
// column was added with. Cases share no state, as each one that writes files uses its own
// temporary directory.
class TestCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // --- Languages and interface texts ---

    void every_language_has_every_text_key()
    {
        // The list gives the keys in the order the tables must hold them, as the comparison at the
        // end of the loop is one of whole lists. A new text has to be added here at the same place
        // as in TEXTS, and the count below raised with it.
        const QStringList keys{
            u"title"_s,
            u"calculate"_s,
            u"reset"_s,
            u"close"_s,
            u"cancel"_s,
            u"total"_s,
            u"newtotal"_s,
            u"rescale"_s,
            u"error_title"_s,
            u"error_value"_s,
            u"error_zero"_s,
            u"error_combination"_s,
            u"error_multiply_divide"_s,
            u"pdf_prompt"_s,
            u"pdf_saved"_s,
            u"print_prompt"_s,
            u"print_error"_s,
            u"multiplication_window_title"_s,
            u"multiplication_label"_s,
            u"value_label"_s,
            u"multiply_by"_s,
            u"divide_by"_s,
            u"enter_button"_s,
            u"recipe_label"_s,
            u"choose_button"_s,
            u"recipe_window_title"_s,
            u"recipe_header"_s,
            u"language_label"_s,
            u"xml_error"_s,
        };
        QCOMPARE(keys.size(), 29);
        QCOMPARE(LANGUAGES, (QStringList{u"NL"_s, u"FR"_s, u"EN"_s, u"DE"_s, u"ES"_s, u"IT"_s}));
        QVERIFY(keyed_by_languages(TEXTS));
        // Walks each table directly and also asks text() for the same entry, so both ways of
        // reaching a text are checked against each other. An empty value fails with the language
        // and key in the message.
        for (const auto &[language, texts] : TEXTS) {
            QStringList present;
            for (const auto &[key, value] : texts) {
                present.append(key);
                QVERIFY2(!value.isEmpty(), qPrintable(language + u' ' + key));
                QCOMPARE(text(language, key), value);
            }
            // Comparing the keys as a list catches a key that is missing in one language, one that
            // exists in one language alone, and one that is out of order.
            QCOMPARE(present, keys);
        }
    }

    // Pins down texts whose spelling is easy to change by accident: the blank before a colon,
    // accents and punctuation. In xml_error the FR and NL texts have that blank and the EN and DE
    // texts do not. Letters outside ASCII are written as escapes, so the exact code point is
    // visible.
    void texts_are_written_exactly_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("EN xml_error has no space before the colon")
            << u"EN"_s << u"xml_error"_s << u"Error loading {file}: {error}"_s;
        QTest::newRow("FR xml_error has a space before the colon")
            << u"FR"_s << u"xml_error"_s << u"Erreur lors du chargement de {file} : {error}"_s;
        QTest::newRow("NL xml_error has a space before the colon")
            << u"NL"_s << u"xml_error"_s << u"Fout bij het laden van {file} : {error}"_s;
        QTest::newRow("DE xml_error has no space before the colon")
            << u"DE"_s << u"xml_error"_s << u"Fehler beim Laden von {file}: {error}"_s;
        QTest::newRow("EN error_title, the start-up box title") << u"EN"_s << u"error_title"_s << u"Error"_s;
        QTest::newRow("NL title with a precomposed e-diaeresis")
            << u"NL"_s << u"title"_s << u"Ingredi\u00ebnten Calculator"_s;
        QTest::newRow("DE close with a sharp s") << u"DE"_s << u"close"_s << u"Schlie\u00dfen"_s;
        QTest::newRow("FR total label") << u"FR"_s << u"total"_s << u"Poids total :"_s;
        QTest::newRow("ES recipe header with an inverted exclamation mark")
            << u"ES"_s << u"recipe_header"_s
            << u"Algunas recetas b\u00e1sicas. \u00a1Haga clic en una receta para seleccionarla !"_s;
        QTest::newRow("IT error_zero") << u"IT"_s << u"error_zero"_s
                                       << u"Il peso totale attuale \u00e8 0. Impossibile ricalcolare."_s;
        QTest::newRow("FR error_multiply_divide with an apostrophe")
            << u"FR"_s << u"error_multiply_divide"_s
            << u"Impossible d'utiliser \u00e0 la fois la multiplication et la division."_s;
    }

    void texts_are_written_exactly()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(text(language, key), expected);
    }

    // The blanks around x and g are part of the text, so trimming the values would make these rows
    // fail. They hold for all six languages, so the rows name just the key.
    void piece_row_labels_keep_their_spaces_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("multiplication_label") << u"multiplication_label"_s << u" x "_s;
        QTest::newRow("value_label") << u"value_label"_s << u" g "_s;
    }

    void piece_row_labels_keep_their_spaces()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        for (const QString &language : LANGUAGES)
            QCOMPARE(text(language, key), expected);
    }

    // Looks at the characters of each text. The first check refuses white space other than U+0020,
    // such as a no-break space, a tab or a line break. The second wants letters with accents as
    // one code point, so that texts compare equal to strings typed that way.
    void texts_use_plain_spaces_and_precomposed_letters()
    {
        for (const auto &[language, texts] : TEXTS) {
            for (const auto &[key, value] : texts) {
                const QByteArray where = (language + u' ' + key).toUtf8();
                for (const QChar c : value) {
                    QVERIFY2(c == u' ' || !c.isSpace(), where.constData());
                }
                QVERIFY2(value == value.normalized(QString::NormalizationForm_C), where.constData());
                // Every label that ends in a colon has a plain space before it.
                if (value.endsWith(u':'))
                    QVERIFY2(value.endsWith(u" :"), where.constData());
            }
        }
    }

    // The selector starts with English, then French, then Dutch, unlike LANGUAGES, which starts
    // with NL. An index in one list is therefore no index in the other; language_map is the way
    // across, and it has to iterate in the order of the display names.
    void selector_offers_display_names_in_its_own_order()
    {
        const QStringList expected{
            u"English"_s, u"Fran\u00e7ais"_s, u"Nederlands"_s, u"Deutsch"_s, u"Espa\u00f1ol"_s, u"Italiano"_s};
        QCOMPARE(LANGUAGE_DISPLAY_NAMES, expected);
        QStringList mapped;
        for (const auto &[display_name, code] : language_map)
            mapped.append(display_name);
        QCOMPARE(mapped, expected);
    }

    // Row names are plain ASCII, while the column holds the display name with its accents, since
    // the lookup needs the exact spelling.
    void language_map_gives_the_code_data()
    {
        QTest::addColumn<QString>("display_name");
        QTest::addColumn<QString>("code");
        QTest::newRow("English") << u"English"_s << u"EN"_s;
        QTest::newRow("Francais") << u"Fran\u00e7ais"_s << u"FR"_s;
        QTest::newRow("Nederlands") << u"Nederlands"_s << u"NL"_s;
        QTest::newRow("Deutsch") << u"Deutsch"_s << u"DE"_s;
        QTest::newRow("Espanol") << u"Espa\u00f1ol"_s << u"ES"_s;
        QTest::newRow("Italiano") << u"Italiano"_s << u"IT"_s;
    }

    void language_map_gives_the_code()
    {
        QFETCH(QString, display_name);
        QFETCH(QString, code);
        QCOMPARE(language_map.value(display_name), code);
    }

    // --- Reader failures ---

    void reader_failure_is_reported_data()
    {
        QTest::addColumn<DataFiles>("files");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error"); // "{dir}" stands for the data directory

        const QByteArray bad_xml = "<recipes>\n  <recipe name=\"R\">\n</recipes>\n";

        // A missing file is reported with the full path, and the file name alone goes into the
        // separate file column.
        QTest::newRow("ingredient file missing")
            << DataFiles{.ingredients = missing()} << u"Corvalen1.xml"_s << u"File not found at {dir}/Corvalen1.xml"_s;
        QTest::newRow("recipe file missing")
            << DataFiles{.recipes = missing()} << u"Corvalen2.xml"_s << u"File not found at {dir}/Corvalen2.xml"_s;
        // This row and the next two fix which failure wins when two files are bad: ingredients
        // come first, then conversions, then recipes. Here the recipe file is malformed, yet the
        // missing conversion file is the one reported, so the order is not that of the numbers in
        // the file names.
        QTest::newRow("conversion file missing beside a malformed recipe file") << DataFiles{.recipes = xml(bad_xml),
            .conversions = missing()} << u"Corvalen3.xml"_s << u"File not found at {dir}/Corvalen3.xml"_s;
        // The document is a single opening tag of 13 characters, so input ends at column 13 with
        // the element still open.
        QTest::newRow("malformed ingredient file before a missing conversion file")
            << DataFiles{.ingredients = xml("<ingredients>"), .conversions = missing()} << u"Corvalen1.xml"_s
            << u"Parse error: line 1, column 13: no element found"_s;
        // The opening tags take columns 0 to 23 and the closing tag starts at 24, so its name is
        // at column 26, where the mismatch is reported.
        QTest::newRow("malformed conversion file before a missing recipe file")
            << DataFiles{.recipes = missing(), .conversions = xml("<c><ingredient name=\"x\"></c>")}
            << u"Corvalen3.xml"_s << u"Parse error: line 1, column 26: mismatched tag"_s;

        QTest::newRow("empty ingredient file") << DataFiles{.ingredients = xml("")} << u"Corvalen1.xml"_s
                                               << u"Parse error: line 1, column 0: no element found"_s;
        QTest::newRow("unclosed element in the recipe file") << DataFiles{.recipes = xml(bad_xml)} << u"Corvalen2.xml"_s
                                                             << u"Parse error: line 3, column 2: mismatched tag"_s;
        QTest::newRow("second root element") << DataFiles{.ingredients = xml("<a/>\n<b/>\n")} << u"Corvalen1.xml"_s
                                             << u"Parse error: line 2, column 0: junk after document element"_s;
        // The position is that of the tag that holds the reference, column 3, and not of the
        // reference inside the attribute.
        QTest::newRow("undeclared entity")
            << DataFiles{.ingredients = xml("<r><ingredient name=\"&x;\"/></r>")} << u"Corvalen1.xml"_s
            << u"Parse error: line 1, column 3: undefined entity"_s;
        // The byte e8 would start a three-byte sequence in UTF-8, but the letter m follows it.
        // Unlike the undeclared entity above, this error points at the offending byte itself:
        // column 23, after 21 columns of markup and the letters C and r.
        QTest::newRow("bytes that are not UTF-8")
            << DataFiles{.ingredients = xml("<r><ingredient name=\"Cr\xe8me\"/></r>")} << u"Corvalen1.xml"_s
            << u"Parse error: line 1, column 23: not well-formed (invalid token)"_s;
        QTest::newRow("parse error after a missing factor wins")
            << DataFiles{.conversions = xml("<c>\n<ingredient name=\"x\"><conversion/></ingredient>\n<oops>\n</c>")}
            << u"Corvalen3.xml"_s << u"Parse error: line 4, column 2: mismatched tag"_s;

        // The length is given because the bytes include zeros; without it the array would end at
        // the first one and lose half of the mark.
        QTest::newRow("UTF-32 byte-order mark and nothing else")
            << DataFiles{.ingredients = xml(QByteArray("\xff\xfe\x00\x00", 4))} << u"Corvalen1.xml"_s
            << u"Parse error: line 1, column 0: no element found"_s;
        // Four bytes of mark, four for the opening bracket and one of the four bytes of the next
        // letter make nine. The bracket is read as a full character, so the error is at column 1.
        QTest::newRow("UTF-32 document cut inside a character")
            << DataFiles{.recipes = xml(QByteArray("\xff\xfe\x00\x00<\x00\x00\x00r", 9))} << u"Corvalen2.xml"_s
            << u"Parse error: line 1, column 1: not well-formed (invalid token)"_s;
        // This row and the next cover paths that exist but hold no ordinary file. Each has its own
        // message, with the path at the front.
        QTest::newRow("directory at the ingredient path") << DataFiles{.ingredients = directory()} << u"Corvalen1.xml"_s
                                                          << u"{dir}/Corvalen1.xml is a directory, not a file"_s;
        QTest::newRow("FIFO at the conversion path")
            << DataFiles{.conversions = fifo()} << u"Corvalen3.xml"_s << u"{dir}/Corvalen3.xml is not a regular file"_s;
        // The error is the plain text of the system, without a path. The document itself is valid,
        // so nothing but the permissions can cause the failure.
        QTest::newRow("unreadable recipe file")
            << DataFiles{.recipes = unreadable("<recipes/>")} << u"Corvalen2.xml"_s << u"Permission denied"_s;

        QTest::newRow("conversion without factor")
            << DataFiles{.conversions = xml("<c>\n\n  <ingredient name=\"Melk (ml)\"><conversion/></ingredient>\n</c>")}
            << u"Corvalen3.xml"_s << u"the <conversion> of \"Melk (ml)\" at line 3 has no factor"_s;
        // A comma is not taken as a decimal sign and the text is not cut off at it: reading 1,03
        // as 1 would give a wrong weight without a word. The refused text is quoted as it stands
        // in the file.
        QTest::newRow("factor with a decimal comma")
            << DataFiles{.conversions = xml("<c><ingredient name=\"Melk (ml)\"><conversion factor=\"1,03\"/>"
                                            "</ingredient></c>")}
            << u"Corvalen3.xml"_s
            << u"the <conversion> of \"Melk (ml)\" at line 1 has a factor that is not a number: \"1,03\""_s;
        // An empty attribute is not the same as an absent one. It gets the message about a factor
        // that is not a number, with empty quotes, and not the one about having no factor.
        QTest::newRow("empty factor")
            << DataFiles{.conversions = xml("<c><ingredient name=\"Melk (ml)\"><conversion factor=\"\"/>"
                                            "</ingredient></c>")}
            << u"Corvalen3.xml"_s
            << u"the <conversion> of \"Melk (ml)\" at line 1 has a factor that is not a number: \"\""_s;
        // The first conversion element is the one that counts, even when it is bad and a good one
        // follows. The reader tests further down have the reverse case, where a bad second element
        // goes unnoticed.
        QTest::newRow("bad first factor before a good second one")
            << DataFiles{.conversions = xml("<c><ingredient name=\"Melk (ml)\"><conversion factor=\"veel\"/>"
                                            "<conversion factor=\"2\"/></ingredient></c>")}
            << u"Corvalen3.xml"_s
            << u"the <conversion> of \"Melk (ml)\" at line 1 has a factor that is not a number: \"veel\""_s;
        // Many number parsers accept inf, so it needs a check of its own; an infinite factor must
        // not get into the tables.
        QTest::newRow("factor inf")
            << DataFiles{.conversions = xml("<c><ingredient name=\"M\"><conversion "
                                            "factor=\"inf\"/></ingredient></c>")}
            << u"Corvalen3.xml"_s
            << u"the <conversion> of \"M\" at line 1 has a factor that is not a number: \"inf\""_s;

        // One character more than allowed. The messages below state the limit itself, 4096, so
        // they need changing together with LONGEST_NAME.
        const QByteArray long_name(LONGEST_NAME + 1, 'a');
        QTest::newRow("translation longer than the longest name")
            << DataFiles{.ingredients = xml("<r><ingredient name=\"a\"><translations>\n<translation lang=\"FR\">"
                             + long_name + "</translation></translations></ingredient></r>")}
            << u"Corvalen1.xml"_s << u"the name at line 2 is longer than 4096 characters"_s;
        QTest::newRow("recipe name longer than the longest name")
            << DataFiles{.recipes = xml("<r><recipe name=\"" + long_name + "\"/></r>")} << u"Corvalen2.xml"_s
            << u"the name at line 1 is longer than 4096 characters"_s;
        // A character beyond the BMP is one character, two UTF-16 code units.
        const QByteArray bread = "\xf0\x9f\x8d\x9e";
        // Counting characters and not code units matters here: 4096 of these take 8192 code units
        // in UTF-16 and 16384 bytes in UTF-8. The name must pass. Since this table can show
        // failures alone, the conversion file is left out: an error about that file proves that
        // the ingredient file was read to its end.
        QTest::newRow("a name of the longest length beyond the BMP is read") << DataFiles{
            .ingredients = xml("<r><ingredient name=\"" + bread.repeated(LONGEST_NAME) + "\"/></r>"),
            .conversions = missing()} << u"Corvalen3.xml"_s << u"File not found at {dir}/Corvalen3.xml"_s;
        // The same count applies to the text of a translation, and here one character beyond 4096
        // is refused.
        QTest::newRow("a translation one character too long beyond the BMP")
            << DataFiles{.ingredients = xml("<r><ingredient name=\"a\"><translations><translation lang=\"FR\">"
                             + bread.repeated(LONGEST_NAME + 1) + "</translation></translations></ingredient></r>")}
            << u"Corvalen1.xml"_s << u"the name at line 1 is longer than 4096 characters"_s;
        // The limit holds for the kind of a recipe as well, and the message calls it a name all
        // the same.
        QTest::newRow("recipe kind longer than the longest name")
            << DataFiles{.recipes = xml("<r>\n<recipe name=\"Brood\" kind=\"" + long_name + "\"/></r>")}
            << u"Corvalen2.xml"_s << u"the name at line 2 is longer than 4096 characters"_s;
        // Bytes that stand for no character in the declared encoding.
        const QString bad_byte = u"Parse error: line 2, column 22: not well-formed (invalid token)"_s;
        for (const auto &[encoding, byte] : std::initializer_list<std::pair<const char *, char>>{{"ISO-8859-7", '\xae'},
                 {"ISO-8859-3", '\xa5'}, {"ISO-8859-6", '\xa1'}, {"ISO-8859-8", '\xbf'}, {"windows-1253", '\xd2'},
                 {"windows-1255", '\xd9'}, {"windows-1257", '\xa1'}}) {
            // The byte goes through unsigned char first. Where char is signed, ae would otherwise
            // become a negative int and be printed as ffffffae in the row name.
            QTest::addRow(
                "%s byte 0x%02x that stands for no character", encoding, int(static_cast<unsigned char>(byte)))
                << DataFiles{.ingredients = xml("<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding)
                                 + "\"?>\n<r><ingredient name=\"a" + byte + "\"/></r>")}
                << u"Corvalen1.xml"_s << bad_byte;
        }
        // Exactly at the limit, in plain ASCII. As above, the missing conversion file is how the
        // row shows that the name was accepted.
        QTest::newRow("a name of the longest length is read") << DataFiles{
            .ingredients = xml("<r><ingredient name=\"" + long_name.left(LONGEST_NAME) + "\"/></r>"),
            .conversions = missing()} << u"Corvalen3.xml"_s << u"File not found at {dir}/Corvalen3.xml"_s;
        QTest::newRow("recipe ingredient without name")
            << DataFiles{.recipes = xml("<rs>\n<recipe name=\"Brood\"><ingredients>\n"
                                        "<ingredient amount=\"5\"/></ingredients></recipe></rs>")}
            << u"Corvalen2.xml"_s << u"an <ingredient> of recipe \"Brood\" at line 3 has no name"_s;
        // An empty name counts as no name and is an error here. That differs from an ingredient in
        // the ingredient or conversion file, and from a recipe itself, where an absent or empty
        // name means the element is skipped.
        QTest::newRow("recipe ingredient with an empty name")
            << DataFiles{.recipes = xml("<rs><recipe name=\"Brood\"><ingredients>"
                                        "<ingredient name=\"\" amount=\"5\"/></ingredients></recipe></rs>")}
            << u"Corvalen2.xml"_s << u"an <ingredient> of recipe \"Brood\" at line 1 has no name"_s;
        // Once the name is known the message uses it, besides the recipe and the line. With both
        // name and amount missing, the message about the name is the one that could still be
        // understood.
        QTest::newRow("recipe ingredient without amount")
            << DataFiles{.recipes = xml("<rs><recipe name=\"Brood\"><ingredients>\n\n"
                                        "<ingredient name=\"Bloem (g)\"/></ingredients></recipe></rs>")}
            << u"Corvalen2.xml"_s << u"the <ingredient> \"Bloem (g)\" of recipe \"Brood\" at line 3 has no amount"_s;
        QTest::newRow("amount with a decimal comma")
            << DataFiles{.recipes = xml("<rs><recipe name=\"Brood\"><ingredients>"
                                        "<ingredient name=\"Bloem (g)\" amount=\"2,5\"/></ingredients></recipe></rs>")}
            << u"Corvalen2.xml"_s
            << u"the <ingredient> \"Bloem (g)\" of recipe \"Brood\" at line 1 has an amount that is not a number: "
               "\"2,5\""_s;
        QTest::newRow("amount that is a word")
            << DataFiles{.recipes = xml("<rs><recipe name=\"Brood\"><ingredients>"
                                        "<ingredient name=\"Zout (g)\" amount=\"snuf\"/></ingredients></recipe></rs>")}
            << u"Corvalen2.xml"_s
            << u"the <ingredient> \"Zout (g)\" of recipe \"Brood\" at line 1 has an amount that is not a number: "
               "\"snuf\""_s;
    }

    // Writes the files, expects build_catalogue() to throw and compares file, error and the full
    // message. The rows hold complete texts, so a change of wording in the readers has to be made
    // in the table too.
    void reader_failure_is_reported()
    {
        QFETCH(DataFiles, files);
        QFETCH(QString, file);
        QFETCH(QString, error);
        // Root can read the file in spite of its permissions, so the catalogue would be built and
        // the row would fail for no fault of the reader.
        if (files.has_unreadable() && ::geteuid() == 0)
            QSKIP("root may read any file");
        QTemporaryDir dir;
        QVERIFY(write_data_files(dir, files));
        // The rows are made before the temporary directory exists, so they carry a placeholder,
        // which is filled in once the path is known. Rows without it are left as they are.
        error.replace(u"{dir}"_s, dir.path());
        try {
            // Coming past this call means that nothing was thrown, and QFAIL then ends the row. An
            // exception of another type is not caught here.
            build_catalogue(dir.path());
            QFAIL("the catalogue was built");
        } catch (const DataFileError &failure) {
            QCOMPARE(failure.file, file);
            QCOMPARE(failure.error, error);
            QCOMPARE(failure.message(), u"Error loading "_s + file + u": "_s + error);
        }
    }

    // These documents parse correctly up to the point where the parser refuses them. The rows give
    // just the description, because where a limit on expansion is hit depends on how the parser
    // counts.
    void hostile_document_ends_in_parse_error_data()
    {
        QTest::addColumn<DataFiles>("files");
        QTest::addColumn<QString>("description");
        QTest::newRow("entity bomb in a name attribute")
            << DataFiles{.ingredients = xml(entity_bomb("<r><ingredient name=\"&e9;\"/></r>"))}
            << u"limit on input amplification factor (from DTD and entities) breached"_s;
        QTest::newRow("entity bomb in a translation")
            << DataFiles{.ingredients = xml(entity_bomb("<r><ingredient name=\"a\"><translations>"
                                                        "<translation lang=\"FR\">&e9;</translation>"
                                                        "</translations></ingredient></r>"))}
            << u"limit on input amplification factor (from DTD and entities) breached"_s;
        // An amount should be a number, but the limit has to strike before the text gets that far;
        // otherwise the expanded text would already be in memory when it is found not to be one.
        QTest::newRow("entity bomb in a recipe amount")
            << DataFiles{.recipes = xml(entity_bomb("<r><recipe name=\"a\"><ingredients>"
                                                    "<ingredient name=\"b\" amount=\"&e9;\"/>"
                                                    "</ingredients></recipe></r>"))}
            << u"limit on input amplification factor (from DTD and entities) breached"_s;
        // XML itself forbids a reference to an external entity inside an attribute value, so this
        // must be a parse error and not an empty name.
        QTest::newRow("external entity in a name attribute") << DataFiles{.ingredients
            = xml("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                  "<r><ingredient name=\"&x;\"/></r>")} << u"reference to external entity in attribute"_s;
    }

    void hostile_document_ends_in_parse_error()
    {
        QFETCH(DataFiles, files);
        QFETCH(QString, description);
        QTemporaryDir dir;
        QVERIFY(write_data_files(dir, files));
        try {
            build_catalogue(dir.path());
            QFAIL("the catalogue was built");
        } catch (const DataFileError &failure) {
            // Checks the start and the end of the error and leaves the line and column between
            // them open.
            QVERIFY2(failure.error.startsWith(u"Parse error: line "), qPrintable(failure.error));
            QVERIFY2(failure.error.endsWith(u": "_s + description), qPrintable(failure.error));
        }
    }

    void external_entity_never_reaches_a_name_data()
    {
        // Three places where a name comes from: element text in two of the files and an attribute
        // in the third. The document type is put in front of the body by the test, as it depends
        // on the temporary directory.
        QTest::addColumn<QString>("where"); // the file that uses the entity
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("ingredient translation") << u"Corvalen1.xml"_s
                                                << QByteArray("<r><ingredient name=\"Bloem\"><translations>"
                                                              "<translation lang=\"FR\">a&x;b</translation>"
                                                              "</translations></ingredient></r>");
        QTest::newRow("recipe translation") << u"Corvalen2.xml"_s
                                            << QByteArray("<r><recipe name=\"Brood\"><translations>"
                                                          "<translation lang=\"EN\">&x;</translation>"
                                                          "</translations></recipe></r>");
        QTest::newRow("conversion name") << u"Corvalen3.xml"_s << QByteArray("<r><ingredient name=\"a&x;\"/></r>");
    }

    void external_entity_never_reaches_a_name()
    {
        QFETCH(QString, where);
        QFETCH(QByteArray, body);
        QTemporaryDir dir;
        // Starts from three valid empty files; the loop then overwrites the one the row names, so
        // nothing but the entity can cause a failure.
        QVERIFY(write_data_files(dir, {}));
        const QByteArray secret = "SECRET-8d1f0c";
        QFile secret_file(dir.filePath(u"secret.txt"_s));
        QVERIFY(secret_file.open(QIODevice::WriteOnly));
        secret_file.write(secret);
        secret_file.close();
        // Tries a file whose content is known exactly and a file that exists on most Unix systems.
        // The first is written as an encoded URL, so a temporary path with special characters
        // still refers to the right file.
        for (const QByteArray &url :
            {QUrl::fromLocalFile(secret_file.fileName()).toEncoded(), QByteArray("file:///etc/passwd")}) {
            QFile file(dir.filePath(where));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("<!DOCTYPE r [<!ENTITY x SYSTEM \"" + url + "\">]>\n" + body);
            file.close();
            // Both outcomes are allowed. If the catalogue is built, its names are searched; if the
            // reader throws, its message is searched instead, since the content could leak through
            // an error text just as well.
            QStringList seen;
            try {
                seen = every_name(build_catalogue(dir.path()));
            } catch (const DataFileError &failure) {
                seen = QStringList{failure.message()};
            }
            const QString joined = seen.join(u'\n');
            QVERIFY2(!joined.contains(QString::fromLatin1(secret)), qPrintable(joined));
            // Entries in a password file begin with a user name and a colon, so this text shows
            // that the file was read without knowing the rest of it.
            QVERIFY2(!joined.contains(u"root:"), qPrintable(joined));
        }
    }

    void deep_nesting_ends_in_error_or_result_data()
    {
        // Deep enough that a reader which calls itself once per level is likely to run out of
        // stack. Such a crash would end the whole test program, not just this row.
        constexpr int depth = 100'000;
        QTest::addColumn<DataFiles>("files");
        QTest::addColumn<bool>("well_formed");
        QTest::addColumn<QList<QStringList>>("ingredients"); // expected when the catalogue is built
        const QList<QStringList> bloem_only{{u"Bloem"_s}, {}, {}, {}, {}, {}};
        QTest::newRow("deep under the ingredient root")
            << DataFiles{.ingredients = xml("<r>" + nested(depth) + "<ingredient name=\"Bloem\"/></r>")} << true
            << bloem_only;
        // The text of a translation ends at its first child element, so Farine is kept, and the
        // word at the bottom of the nesting must not turn up in the name.
        QTest::newRow("deep inside a translation")
            << DataFiles{.ingredients = xml("<r><ingredient name=\"Bloem\"><translations><translation lang=\"FR\">"
                                            "Farine"
                             + nested(depth, "lost") + "</translation></translations></ingredient></r>")}
            << true << QList<QStringList>{{u"Bloem"_s}, {u"Farine"_s}, {}, {}, {}, {}};
        QTest::newRow("deep inside a conversion entry")
            << DataFiles{.conversions = xml("<c><ingredient name=\"Bloem\">" + nested(depth) + "</ingredient></c>")}
            << true << QList<QStringList>{{}, {}, {}, {}, {}, {}};
        QTest::newRow("deep inside a recipe's ingredients") << DataFiles{.recipes
            = xml("<rs><recipe name=\"Brood\"><ingredients>" + nested(depth) + "</ingredients></recipe></rs>")}
                                                            << true << QList<QStringList>{{}, {}, {}, {}, {}, {}};
        // The one row that is not well formed. It must end in a parse error, so its expected lists
        // are never compared and can stay empty.
        QTest::newRow("deep and never closed")
            << DataFiles{.ingredients = xml("<r>" + QByteArray("<x>").repeated(depth))} << false
            << QList<QStringList>{};
    }

    void deep_nesting_ends_in_error_or_result()
    {
        QFETCH(DataFiles, files);
        QFETCH(bool, well_formed);
        QFETCH(QList<QStringList>, ingredients);
        QTemporaryDir dir;
        QVERIFY(write_data_files(dir, files));
        try {
            const Catalogue catalogue = build_catalogue(dir.path());
            // Getting this far means the catalogue was built, which is wrong for the document that
            // is never closed. Well-formed rows may end here or in the handler below, but a result
            // that is built must be the right one.
            QVERIFY(well_formed);
            QCOMPARE(per_language(catalogue.INGREDIENTS), ingredients);
        } catch (const DataFileError &failure) {
            // A depth limit in the reader is fine, as long as it says so.
            QVERIFY2(failure.error.startsWith(u"Parse error: "), qPrintable(failure.error));
        }
    }

    // --- What the readers take from the files ---

    void ingredient_file_gives_name_lists_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QStringList>>("expected"); // in LANGUAGES order

        QTest::newRow("root of any name") << QByteArray("<Anything><ingredient name=\"Bloem\"/></Anything>")
                                          << QList<QStringList>{{u"Bloem"_s}, {}, {}, {}, {}, {}};
        // Ingredients are taken from the children of the root alone. One inside a group is passed
        // over, and so is one inside another ingredient, while the outer ingredient itself is read
        // as usual.
        QTest::newRow("ingredient deeper than the root's children is ignored")
            << QByteArray("<r><group><ingredient name=\"Diep\"/></group>"
                          "<ingredient name=\"Bloem\"><ingredient name=\"Binnen\"/></ingredient></r>")
            << QList<QStringList>{{u"Bloem"_s}, {}, {}, {}, {}, {}};
        // Two things are tested at once: Ingredient is no ingredient, and Translations holds no
        // translations. Bloem is therefore read without its FR name, without an error.
        QTest::newRow("element names compare with letter case")
            << QByteArray("<r><Ingredient name=\"Hoofd\"/><ingredient name=\"Bloem\"><Translations>"
                          "<translation lang=\"FR\">Farine</translation></Translations></ingredient></r>")
            << QList<QStringList>{{u"Bloem"_s}, {}, {}, {}, {}, {}};
        // Skipping takes the translations along. If Sans and Vide were kept, the FR list would
        // hold names for ingredients that are not in the NL list, and pairing by position would go
        // wrong.
        QTest::newRow("name absent or empty: skipped with its translations")
            << QByteArray("<r><ingredient><translations><translation lang=\"FR\">Sans</translation></translations>"
                          "</ingredient><ingredient name=\"\"><translations><translation lang=\"FR\">Vide"
                          "</translation></translations></ingredient><ingredient name=\"Bloem\"/></r>")
            << QList<QStringList>{{u"Bloem"_s}, {}, {}, {}, {}, {}};
        // The test on lang is exact. Lower case nl and NL with a blank before it are refused just
        // like FR, so here all three ingredients drop out.
        QTest::newRow("ingredient lang FR or lower-case nl is skipped with its translations") << QByteArray(
            "<r><ingredient name=\"Frans\" lang=\"FR\"><translations><translation lang=\"EN\">French"
            "</translation></translations></ingredient><ingredient name=\"Klein\" lang=\"nl\">"
            "<translations><translation lang=\"EN\">Small</translation></translations></ingredient>"
            "<ingredient name=\"Spatie\" lang=\" NL\"/></r>") << QList<QStringList>{{}, {}, {}, {}, {}, {}};
        // An empty lang counts as an absent one, and both mean NL.
        QTest::newRow("ingredient lang NL, empty or absent is read") << QByteArray(
            "<r><ingredient name=\"A\" lang=\"NL\"/><ingredient name=\"B\" lang=\"\"/>"
            "<ingredient name=\"C\"/></r>") << QList<QStringList>{{u"A"_s, u"B"_s, u"C"_s}, {}, {}, {}, {}, {}};
        QTest::newRow("translation lang in lower case, unknown or absent is ignored")
            << QByteArray("<r><ingredient name=\"Bloem\"><translations><translation lang=\"fr\">farine</translation>"
                          "<translation lang=\"XX\">x</translation><translation>geen</translation>"
                          "<translation lang=\"FR\">Farine</translation></translations></ingredient></r>")
            << QList<QStringList>{{u"Bloem"_s}, {u"Farine"_s}, {}, {}, {}, {}};
        // The NL translation is added to the list directly after the name it belongs to. Zout
        // moves from the second place to the third, so the NL list no longer lines up with the
        // others. The reader allows this; check_catalogue_for_grid() refuses lists of unequal
        // length later.
        QTest::newRow("translation lang NL lengthens the NL list")
            << QByteArray("<r><ingredient name=\"Bloem\"><translations><translation lang=\"NL\">Meel</translation>"
                          "</translations></ingredient><ingredient name=\"Zout\"/></r>")
            << QList<QStringList>{{u"Bloem"_s, u"Meel"_s, u"Zout"_s}, {}, {}, {}, {}, {}};
        // Nothing is trimmed, neither in the attribute nor in the text, so a translation laid out
        // over several lines has its line breaks in the name.
        QTest::newRow("translation text keeps blanks and line breaks")
            << QByteArray("<r><ingredient name=\" Bloem \"><translations><translation lang=\"FR\">  Farine  "
                          "</translation><translation lang=\"EN\">\n  Flour\n</translation></translations>"
                          "</ingredient></r>")
            << QList<QStringList>{{u" Bloem "_s}, {u"  Farine  "_s}, {u"\n  Flour\n"_s}, {}, {}, {}};
        // The letters after the child element are dropped as well: the result is Far, and not
        // Farine or Farxine.
        QTest::newRow("translation text stops at the first child element")
            << QByteArray("<r><ingredient name=\"Bloem\"><translations><translation lang=\"FR\">Far<b>x</b>ine"
                          "</translation></translations></ingredient></r>")
            << QList<QStringList>{{u"Bloem"_s}, {u"Far"_s}, {}, {}, {}, {}};
        // A parser may hand over such text in several pieces, at each reference and at the CDATA
        // section. They have to be joined into one name, without taking the section for a child
        // element.
        QTest::newRow("translation text joins references and CDATA")
            << QByteArray("<r><ingredient name=\"Cr&#232;me\"><translations><translation lang=\"FR\">"
                          "Cr&#xE8;me &amp; <![CDATA[<beurre>]]></translation></translations></ingredient></r>")
            << QList<QStringList>{{u"Cr\u00e8me"_s}, {u"Cr\u00e8me & <beurre>"_s}, {}, {}, {}, {}};
        // The empty translation is stored as an empty string. Without it, b would become the first
        // FR name and be paired with A instead of B.
        QTest::newRow("translation without text keeps its place")
            << QByteArray("<r><ingredient name=\"A\"><translations><translation lang=\"FR\"/></translations>"
                          "</ingredient><ingredient name=\"B\"><translations><translation lang=\"FR\">b"
                          "</translation></translations></ingredient></r>")
            << QList<QStringList>{{u"A"_s, u"B"_s}, {u""_s, u"b"_s}, {}, {}, {}, {}};
        // The blocks are read one after the other as if they were one. The FR list gets two names
        // for a single ingredient, which makes it longer than the NL list.
        QTest::newRow("several translations blocks in document order")
            << QByteArray("<r><ingredient name=\"Bloem\"><translations><translation lang=\"FR\">Farine"
                          "</translation></translations><translations><translation lang=\"EN\">Flour"
                          "</translation><translation lang=\"FR\">Farine bis</translation></translations>"
                          "</ingredient></r>")
            << QList<QStringList>{{u"Bloem"_s}, {u"Farine"_s, u"Farine bis"_s}, {u"Flour"_s}, {}, {}, {}};
        QTest::newRow("translation outside translations is ignored")
            << QByteArray("<r><ingredient name=\"Bloem\"><translation lang=\"FR\">los</translation><translations>"
                          "<group><translation lang=\"FR\">diep</translation></group></translations></ingredient></r>")
            << QList<QStringList>{{u"Bloem"_s}, {}, {}, {}, {}, {}};
        // Shows why a gap matters: Zout has no FR name, so Eau comes second in the FR list, where
        // the NL list has Zout. Nothing marks the gap; just the shorter list shows it.
        QTest::newRow("missing translation shortens that list")
            << ingredient_file(
                   {BLOEM, {u"Zout (g)"_s, ABSENT, u"Salt (g)"_s, u"Salz (g)"_s, u"Sal (g)"_s, ABSENT}, WATER})
            << QList<QStringList>{{u"Bloem (g)"_s, u"Zout (g)"_s, u"Water (ml)"_s}, {u"Farine (g)"_s, u"Eau (ml)"_s},
                   {u"Flour (g)"_s, u"Salt (g)"_s, u"Water (ml)"_s}, {u"Mehl (g)"_s, u"Salz (g)"_s, u"Wasser (ml)"_s},
                   {u"Harina (g)"_s, u"Sal (g)"_s, u"Agua (ml)"_s}, {u"Farina (g)"_s, u"Acqua (ml)"_s}};
        QTest::newRow("ISO-8859-1 document")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r><ingredient name=\"Cr\xe8me\"/></r>")
            << QList<QStringList>{{u"Cr\u00e8me"_s}, {}, {}, {}, {}, {}};
        QTest::newRow("UTF-16 document with a byte-order mark") << utf16_with_byte_order_mark(
            u"<r><ingredient name=\"Br\u00f6d\"/></r>"_s) << QList<QStringList>{{u"Br\u00f6d"_s}, {}, {}, {}, {}, {}};
        // The byte 80 is the euro sign in windows-1252 but a control character in ISO-8859-1. The
        // accented letter has the same byte in both, so the euro sign is what shows that the two
        // are kept apart.
        QTest::newRow("windows-1252 document, euro sign included")
            << QByteArray(
                   "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<r><ingredient name=\"Cr\xe8me \x80\"/></r>")
            << QList<QStringList>{{u"Cr\u00e8me \u20ac"_s}, {}, {}, {}, {}, {}};
        // A mark at the start of the file is no part of the text, but one inside a name is kept.
        // The literals are split after the bytes ef bb bf on purpose: a hex escape takes as many
        // hex digits as follow, so the B of Bloem and the F of Flour would otherwise be read as
        // part of it.
        QTest::newRow("name and translations that begin with a byte-order mark keep it")
            << QByteArray("<r><ingredient name=\"\xef\xbb\xbf"
                          "Bloem\"><translations><translation lang=\"FR\">"
                          "&#xFEFF;</translation><translation lang=\"EN\">\xef\xbb\xbf"
                          "Flour</translation>"
                          "<translation lang=\"DE\">&#xFEFF;&#xFEFF;</translation></translations></ingredient></r>")
            << QList<QStringList>{{u"\uFEFFBloem"_s}, {u"\uFEFF"_s}, {u"\uFEFFFlour"_s}, {u"\uFEFF\uFEFF"_s}, {}, {}};
        // The 1100 blanks push the encoding beyond the first 1024 bytes. A reader that searched a
        // block of that size for the declaration would miss it and then refuse the byte e8 as bad
        // UTF-8.
        QTest::newRow("windows-1252 declaration that ends past its first kilobyte")
            << QByteArray("<?xml version=\"1.0\"" + QByteArray(1100, ' ')
                   + "encoding=\"windows-1252\"?>\n<r><ingredient name=\"Cr\xe8me \x80\"/></r>")
            << QList<QStringList>{{u"Cr\u00e8me \u20ac"_s}, {}, {}, {}, {}, {}};
        // XML allows line breaks and tabs between the parts, blanks around the equals sign and
        // single quotes, so a search for one fixed spelling is not enough.
        QTest::newRow("windows-1252 declaration with line breaks around its parts")
            << QByteArray(
                   "<?xml\n\tversion=\"1.0\"\n\tencoding =\n'windows-1252'\n?>\n<r><ingredient name=\"\x80\"/></r>")
            << QList<QStringList>{{u"\u20ac"_s}, {}, {}, {}, {}, {}};
        QTest::newRow("UTF-32 document with a byte-order mark") << utf32_with_byte_order_mark(
            u"<r><ingredient name=\"Br\u00f6d\"/></r>"_s) << QList<QStringList>{{u"Br\u00f6d"_s}, {}, {}, {}, {}, {}};
        // A default namespace applies to the children too, so ingredient is then a different name
        // from the one without a namespace. The result is an empty catalogue and no error.
        QTest::newRow("elements in a default namespace are not ingredients")
            << QByteArray("<ingredients xmlns=\"urn:x\"><ingredient name=\"Bloem\"/></ingredients>")
            << QList<QStringList>{{}, {}, {}, {}, {}, {}};
        // Three cases in one: a prefixed element is ignored, a prefixed name attribute does not
        // count as the name, so that ingredient is skipped, and a prefixed translation is left out
        // while the plain one beside it is read.
        QTest::newRow("prefixed elements and attributes carry a namespace")
            << QByteArray("<r xmlns:p=\"urn:p\"><p:ingredient name=\"Voor\"/><ingredient p:name=\"Attr\"/>"
                          "<ingredient name=\"Bloem\"><translations><p:translation lang=\"FR\">p</p:translation>"
                          "<translation lang=\"EN\">Flour</translation></translations></ingredient></r>")
            << QList<QStringList>{{u"Bloem"_s}, {}, {u"Flour"_s}, {}, {}, {}};
        QTest::newRow("a namespace on the ingredient itself")
            << QByteArray("<r><ingredient xmlns=\"urn:x\" name=\"Ns\"/><ingredient name=\"Bloem\"/></r>")
            << QList<QStringList>{{u"Bloem"_s}, {}, {}, {}, {}, {}};
    }

    // Calls the ingredient reader alone. The check on the languages comes first because languages
    // without any name must still be present, with an empty list.
    void ingredient_file_gives_name_lists()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<QStringList>, expected);
        QTemporaryDir dir;
        QVERIFY(write_data_files(dir, {.ingredients = xml(file)}));
        const LanguageLists lists = load_ingredients(dir.path());
        QVERIFY(keyed_by_languages(lists));
        QCOMPARE(per_language(lists), expected);
    }

    // Names share a block of memory: changing one, or dropping the reader
    // and the other names, leaves each name as it was read.
    void names_sharing_a_block_stay_apart()
    {
        // These live outside the inner scope so that they outlast the object that made them. The
        // names are then changed and read after it is gone, which fails if a name merely points
        // into memory the reader frees.
        std::optional<QString> bread;
        std::optional<QString> salt;
        QList<QString> many;
        {
            NameBlocks blocks;
            bread = blocks.name("Brood (g)");
            salt = blocks.name("Zout (g)");
            for (int i = 0; i < 500; ++i) // over several blocks
                many.append(*blocks.name(std::to_string(i) + " \xc3\xa9\xf0\x9f\x8d\x9e"));
            // A name much longer than the others, and below it an empty one, both asked for while
            // blocks are already in use.
            QCOMPARE(blocks.name(std::string(300, 'a')), QString(300, u'a'));
            QCOMPARE(blocks.name(""), QString());
        }
        QVERIFY(bread && salt);
        // Bread is followed by salt in the order of reading. Growing it must move it to memory of
        // its own; writing on in place would run into the letters of its neighbour, which the
        // checks below would show.
        bread->append(u" wit"_s);
        QCOMPARE(*bread, u"Brood (g) wit"_s);
        QCOMPARE(*salt, u"Zout (g)"_s);
        // Code that takes the raw characters of a QString relies on a zero after the last one. A
        // name that lies between others in a block needs that zero as well.
        QCOMPARE(salt->constData()[salt->size()], QChar(u'\0'));
        salt->append(u'!');
        QCOMPARE(*salt, u"Zout (g)!"_s);
        // Each name has a different number in it, and its last character takes two code units, so
        // a name cut short, shifted or overwritten by another shows up.
        for (int i = 0; i < 500; ++i)
            QCOMPARE(many[i], QString::number(i) + u" é🍞"_s);
    }
    void large_catalogue_builds_as_its_files_read()
    {
        // Files of a few MB, built into one catalogue as each reads alone.
        QByteArray ingredients = "<ingredients>\n" + many_ingredients(12000, "a") + "</ingredients>\n";
        QByteArray recipes = "<recipes>\n";
        QByteArray conversions = "<conversions>\n";
        // Every seventh ingredient gets a recipe and a conversion. For 14 that is recipe r14 with
        // 14 of a14 (g), and a conversion for A14 with factor 1.14.
        for (int i = 0; i < 12000; i += 7) {
            const QByteArray n = QByteArray::number(i);
            recipes += "  <recipe name=\"r" + n + "\"><ingredients><ingredient name=\"a" + n + " (g)\" amount=\"" + n
                + "\"/></ingredients></recipe>\n";
            // The name is written with a capital and without its unit on purpose, so the entry
            // finds its ingredient by the normalised name and not by equal spelling.
            conversions += "  <ingredient name=\"A" + n + "\"><conversion factor=\"1." + n + "\"/></ingredient>\n";
        }
        recipes += "</recipes>\n";
        conversions += "</conversions>\n";
        QTemporaryDir dir;
        QVERIFY(write_data_files(
            dir, {.ingredients = xml(ingredients), .recipes = xml(recipes), .conversions = xml(conversions)}));

        const Catalogue catalogue = build_catalogue(dir.path());
        // Each file is read again by its own reader and compared with the catalogue. Should
        // building the catalogue read the files in another way, the result still has to be the
        // same as reading them one by one.
        const IngredientFile ingredient_file = read_ingredient_file(dir.path());
        const auto [recipe_tables, recipe_names, recipe_kinds] = load_recipes(dir.path());
        const NameMaps maps = build_name_maps(ingredient_file.lists);
        QCOMPARE(per_language(catalogue.INGREDIENTS), per_language(ingredient_file.lists));
        QVERIFY(catalogue.COMPOSITIONS == ingredient_file.compositions);
        QCOMPARE(per_language(catalogue.CONVERSIONS), per_language(load_conversions(dir.path(), maps)));
        QCOMPARE(lines(catalogue.RECIPES), lines(recipe_tables));
        QCOMPARE(per_language(catalogue.RECIPE_NAMES), per_language(recipe_names));
        // One value followed all the way: A14 and a14 (g) both normalise to a14, the FR partner of
        // that ingredient is fa14, and its factor is 1.14. This guards against both sides of the
        // comparisons above being wrong alike.
        QCOMPARE(catalogue.CONVERSIONS.value(u"FR"_s).value(u"fa14"_s), 1.14);
    }

    void ingredient_file_gives_compositions_data()
    {
        QTest::addColumn<QByteArray>("composition"); // the element under the one ingredient
        // A bad composition is not an error, unlike a bad factor or amount. The ingredient is read
        // as usual and its composition is none as a whole; good shares next to the bad one are not
        // kept.
        QTest::addColumn<QString>("expected"); // flour/water/fat/sugar/salt/yeast/role, or "none"
        QTest::newRow("none stated") << QByteArray() << u"none"_s;
        QTest::newRow("milk") << QByteArray(R"(<composition water="0.87" fat="0.035" sugar="0.048"/>)")
                              << u"0/0.87/0.035/0.048/0/none/other"_s;
        // The sum may reach 1 exactly. The row with 0.6 twice, further down, comes to 1.2 and is
        // refused, although each share by itself is in range.
        QTest::newRow("starter, shares that add up to 1")
            << QByteArray(R"(<composition flour="0.5" water="0.5"/>)") << u"0.5/0.5/0/0/0/none/other"_s;
        QTest::newRow("fresh yeast") << QByteArray(R"(<composition yeast="fresh"/>)") << u"0/0/0/0/0/fresh/other"_s;
        QTest::newRow("dry yeast, with water")
            << QByteArray(R"(<composition water="0.05" yeast="dry"/>)") << u"0/0.05/0/0/0/dry/other"_s;
        // As with conversions, the first element wins: the salt is kept, and the water of the
        // second is neither added nor put in its place.
        QTest::newRow("only the first counts")
            << QByteArray(R"(<composition salt="1"/><composition water="1"/>)") << u"0/0/0/0/1/none/other"_s;
        QTest::newRow("a share above 1") << QByteArray(R"(<composition water="1.5"/>)") << u"none"_s;
        QTest::newRow("a negative share") << QByteArray(R"(<composition fat="-0.1"/>)") << u"none"_s;
        QTest::newRow("a decimal comma") << QByteArray(R"(<composition water="0,87"/>)") << u"none"_s;
        QTest::newRow("shares above 1 together") << QByteArray(R"(<composition water="0.6" fat="0.6"/>)") << u"none"_s;
        QTest::newRow("an unknown yeast") << QByteArray(R"(<composition yeast="wild"/>)") << u"none"_s;
        QTest::newRow("deeper than a child of the ingredient")
            << QByteArray(R"(<x><composition water="1"/></x>)") << u"none"_s;
        QTest::newRow("role flour") << QByteArray(R"(<composition flour="1" role="flour"/>)")
                                    << u"1/0/0/0/0/none/flour"_s;
        QTest::newRow("role roll-in") << QByteArray(R"(<composition fat="0.82" water="0.16" role="roll-in"/>)")
                                      << u"0/0.16/0.82/0/0/none/roll-in"_s;
        // A role by itself is a composition, with zero for each share. That is not the same as
        // none, where the ingredient states nothing.
        QTest::newRow("role inclusion with no shares")
            << QByteArray(R"(<composition role="inclusion"/>)") << u"0/0/0/0/0/none/inclusion"_s;
        QTest::newRow("role liquid") << QByteArray(R"(<composition water="1" role="liquid"/>)")
                                     << u"0/1/0/0/0/none/liquid"_s;
        QTest::newRow("role fat") << QByteArray(R"(<composition fat="1" role="fat"/>)") << u"0/0/1/0/0/none/fat"_s;
        QTest::newRow("role sweetener") << QByteArray(R"(<composition sugar="0.8" water="0.17" role="sweetener"/>)")
                                        << u"0/0.17/0/0.8/0/none/sweetener"_s;
        QTest::newRow("role starter") << QByteArray(R"(<composition flour="0.5" water="0.5" role="starter"/>)")
                                      << u"0.5/0.5/0/0/0/none/starter"_s;
        QTest::newRow("an unknown role") << QByteArray(R"(<composition water="0.5" role="dough"/>)") << u"none"_s;
        QTest::newRow("a role in capitals") << QByteArray(R"(<composition role="Flour"/>)") << u"none"_s;
        // An empty role is refused, whereas leaving the attribute out gives the role other.
        QTest::newRow("an empty role") << QByteArray(R"(<composition role=""/>)") << u"none"_s;
    }

    void ingredient_file_gives_compositions()
    {
        QFETCH(QByteArray, composition);
        QFETCH(QString, expected);
        // A composition never changes the names; the one of a skipped
        // ingredient is skipped with it.
        const QByteArray file = "<r><ingredient name=\"Skipped\" lang=\"FR\"><composition water=\"1\"/></ingredient>"
                                "<ingredient name=\"Melk (ml)\">"
            + composition
            + "<translations><translation lang=\"FR\">Lait (ml)</translation></translations></ingredient>"
              "<extra key=\"extra 1\"><composition water=\"0.59\" fat=\"0.35\"/></extra></r>";
        // The document around the composition is the same for each row, so the names, the number
        // of compositions and the cream must come out the same even when the composition is
        // refused.
        QTemporaryDir dir;
        QVERIFY(write_data_files(dir, {.ingredients = xml(file)}));
        const IngredientFile read = read_ingredient_file(dir.path());
        QCOMPARE(read.lists.value(u"NL"_s), QStringList{u"Melk (ml)"_s});
        QCOMPARE(read.lists.value(u"FR"_s), QStringList{u"Lait (ml)"_s});
        // There is one place per ingredient that was read, so compositions stay in step with the
        // NL list here. An ingredient without a usable composition still has its place, holding
        // nothing; the skipped ingredient has none.
        QCOMPARE(read.compositions.size(), std::size_t{1});
        QString shown = u"none"_s;
        if (const std::optional<Composition> &c = read.compositions.front()) {
            // Both arrays are indexed with the value of the enumeration, so their order must
            // follow the order of the enumerators. Putting a new one in the middle shifts the
            // names printed for those after it.
            const char *yeast[] = {"none", "fresh", "dry"};
            const char *role[] = {"other", "flour", "liquid", "fat", "sweetener", "roll-in", "starter", "inclusion"};
            shown = u"%1/%2/%3/%4/%5/%6/%7"_s.arg(c->flour).arg(c->water).arg(c->fat).arg(c->sugar).arg(c->salt).arg(
                QLatin1StringView(yeast[static_cast<int>(c->yeast)]),
                QLatin1StringView(role[static_cast<int>(c->role)]));
        }
        QCOMPARE(shown, expected);
        // The cream comes from the extra element with the key extra 1 and is kept apart from the
        // ingredients: it adds no name and no place to the compositions.
        QVERIFY(read.cream);
        QCOMPARE(read.cream->water, 0.59);
        QCOMPARE(read.cream->fat, 0.35);
    }

    void conversion_file_gives_entries_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no conversion element gives 1.0")
            << QByteArray("<c><ingredient name=\"Ei (st)\"/></c>") << QStringList{u"Ei (st)=1"_s};
        // The second factor is not a number, but it is never looked at, so there is no error.
        QTest::newRow("only the first of two conversion elements is read") << QByteArray(
            "<c><ingredient name=\"Melk\"><conversion factor=\"1.03\"/><conversion factor=\"zwaar\"/>"
            "</ingredient></c>") << QStringList{u"Melk=1.03"_s};
        // The factor below another element is not found, so the entry falls back to 1 as if it had
        // no conversion at all.
        QTest::newRow("conversion below another child is not read")
            << QByteArray("<c><ingredient name=\"Melk\"><x><conversion factor=\"2\"/></x></ingredient></c>")
            << QStringList{u"Melk=1"_s};
        // Shows what counts as a number: blanks around it, a sign, an exponent in either case and
        // no digit before the point. So .5E2 is 50. Zero and negative factors pass as well; the
        // reader judges the form and not the sense of a factor.
        QTest::newRow("factors with blanks, sign and exponent")
            << QByteArray("<c><ingredient name=\"a\"><conversion factor=\" 2.5 \"/></ingredient>"
                          "<ingredient name=\"b\"><conversion factor=\"-0.5\"/></ingredient>"
                          "<ingredient name=\"c\"><conversion factor=\"+1e-3\"/></ingredient>"
                          "<ingredient name=\"d\"><conversion factor=\"0\"/></ingredient>"
                          "<ingredient name=\"e\"><conversion factor=\".5E2\"/></ingredient></c>")
            << QStringList{u"a=2.5"_s, u"b=-0.5"_s, u"c=0.001"_s, u"d=0"_s, u"e=50"_s};
        // An entry without a name is dropped before its factor is judged, so neither the word x
        // nor the missing factor raises an error.
        QTest::newRow("name absent or empty: skipped even with a bad factor")
            << QByteArray("<c><ingredient><conversion factor=\"x\"/></ingredient>"
                          "<ingredient name=\"\"><conversion/></ingredient><ingredient name=\"a\"/></c>")
            << QStringList{u"a=1"_s};
        // The ingredient file skips an ingredient with lang FR, but the conversion file does not
        // test lang, so Melk is read.
        QTest::newRow("lang and translations are not read")
            << QByteArray("<c><ingredient name=\"Melk\" lang=\"FR\"><translations><translation lang=\"FR\">Lait"
                          "</translation></translations><conversion factor=\"1.03\"/></ingredient></c>")
            << QStringList{u"Melk=1.03"_s};
        // The reader keeps both entries for a. Which one wins is settled later, when the tables
        // for each language are built and the later factor replaces the earlier one.
        QTest::newRow("entries with the same name all stand, in file order")
            << QByteArray("<c><ingredient name=\"a\"><conversion factor=\"2\"/></ingredient><ingredient name=\"b\"/>"
                          "<ingredient name=\"a\"><conversion factor=\"3\"/></ingredient></c>")
            << QStringList{u"a=2"_s, u"b=1"_s, u"a=3"_s};
    }

    void conversion_file_gives_entries()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        QVERIFY(write_data_files(dir, {.conversions = xml(file)}));
        QCOMPARE(lines(read_conversion_entries(dir.path())), expected);
    }

    void recipe_file_gives_recipes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("recipes"); // "name: ingredient=amount; ..."
        QTest::addColumn<QList<QStringList>>("names");

        // Two rules at once: the table keeps one Brood, at its first place but with the content of
        // the last, so Bloem is gone and not merged; the list of names keeps both, so it is longer
        // than the table.
        QTest::newRow("recipe name twice: listed twice, later table at the first place")
            << QByteArray("<rs><recipe name=\"Brood\"><ingredients><ingredient name=\"Bloem\" amount=\"1\"/>"
                          "</ingredients></recipe><recipe name=\"Pizza\"/>"
                          "<recipe name=\"Brood\"><ingredients><ingredient name=\"Zout\" amount=\"2\"/>"
                          "</ingredients></recipe></rs>")
            << QStringList{u"Brood: Zout=2"_s, u"Pizza: "_s}
            << QList<QStringList>{{u"Brood"_s, u"Pizza"_s, u"Brood"_s}, {}, {}, {}, {}, {}};
        QTest::newRow("ingredient twice: later amount at the first place")
            << QByteArray("<rs><recipe name=\"Brood\"><ingredients><ingredient name=\"Bloem\" amount=\"500\"/>"
                          "<ingredient name=\"Zout\" amount=\"10\"/><ingredient name=\"Bloem\" amount=\"600\"/>"
                          "</ingredients></recipe></rs>")
            << QStringList{u"Brood: Bloem=600; Zout=10"_s} << QList<QStringList>{{u"Brood"_s}, {}, {}, {}, {}, {}};
        // Names are compared exactly: bloem, Bloem with a blank behind it and Bloem are three
        // ingredients of one recipe. Equal names in different recipes share nothing but their
        // spelling, so the amounts of Brood must not change when Pizza is read.
        QTest::newRow("ingredient in several recipes: each keeps its own amount, names kept apart by case and space")
            << QByteArray("<rs><recipe name=\"Brood\"><ingredients><ingredient name=\"Bloem\" amount=\"500\"/>"
                          "<ingredient name=\"Zout &amp; zo\" amount=\"10\"/></ingredients></recipe>"
                          "<recipe name=\"Pizza\"><ingredients><ingredient name=\"Zout &amp; zo\" amount=\"5\"/>"
                          "<ingredient name=\"bloem\" amount=\"300\"/><ingredient name=\"Bloem \" amount=\"1\"/>"
                          "<ingredient name=\"Bloem\" amount=\"200\"/></ingredients></recipe></rs>")
            << QStringList{u"Brood: Bloem=500; Zout & zo=10"_s, u"Pizza: Zout & zo=5; bloem=300; Bloem =1; Bloem=200"_s}
            << QList<QStringList>{{u"Brood"_s, u"Pizza"_s}, {}, {}, {}, {}, {}};
        // The reader does not check names against the ingredient file, so keys of free rows and
        // odd spellings are kept as written. Amounts may be zero or negative.
        QTest::newRow("several ingredients blocks, extra keys, any amount")
            << QByteArray("<rs><recipe name=\"Brood\"><ingredients><ingredient name=\"extra 1\" amount=\" 12.5 \"/>"
                          "</ingredients><ingredients><ingredient name=\"bloem (G)\" amount=\"-3\"/>"
                          "<ingredient name=\"extra 3\" amount=\"0\"/></ingredients></recipe></rs>")
            << QStringList{u"Brood: extra 1=12.5; bloem (G)=-3; extra 3=0"_s}
            << QList<QStringList>{{u"Brood"_s}, {}, {}, {}, {}, {}};
        // Bad amounts and missing names are errors just where an ingredient is really read. Here
        // one is outside the ingredients element and the other inside a group, so neither counts.
        QTest::newRow("ingredient outside ingredients is ignored")
            << QByteArray("<rs><recipe name=\"Brood\"><ingredient name=\"Los\" amount=\"x\"/><ingredients><group>"
                          "<ingredient amount=\"x\"/></group></ingredients></recipe></rs>")
            << QStringList{u"Brood: "_s} << QList<QStringList>{{u"Brood"_s}, {}, {}, {}, {}, {}};
        QTest::newRow("recipe name absent or empty: skipped with bad amounts and translations")
            << QByteArray("<rs><recipe><translations><translation lang=\"FR\">Sans</translation></translations>"
                          "<ingredients><ingredient amount=\"x\"/></ingredients></recipe><recipe name=\"\">"
                          "<ingredients><ingredient name=\"a\"/></ingredients></recipe></rs>")
            << QStringList{} << QList<QStringList>{{}, {}, {}, {}, {}, {}};
        // A recipe is read whatever its lang says. Its translations follow the strict rule: lower
        // case en is dropped, NL adds a second name to the NL list, and blanks around a name are
        // kept.
        QTest::newRow("recipe lang is not tested; translation lang rules as for ingredients")
            << QByteArray("<rs><recipe name=\"Brood\" lang=\"FR\"><translations><translation lang=\"FR\">Pain"
                          "</translation><translation lang=\"en\">bread</translation><translation lang=\"NL\">"
                          "Broodje</translation></translations><translations><translation lang=\"IT\"> Pane "
                          "</translation></translations></recipe></rs>")
            << QStringList{u"Brood: "_s}
            << QList<QStringList>{{u"Brood"_s, u"Broodje"_s}, {u"Pain"_s}, {}, {}, {}, {u" Pane "_s}};
        QTest::newRow("no recipe element") << QByteArray("<recipes><!-- none yet --></recipes>") << QStringList{}
                                           << QList<QStringList>{{}, {}, {}, {}, {}, {}};
    }

    void recipe_file_gives_recipes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, recipes);
        QFETCH(QList<QStringList>, names);
        QTemporaryDir dir;
        QVERIFY(write_data_files(dir, {.recipes = xml(file)}));
        // The kinds are taken out to complete the binding but not checked here;
        // recipe_kinds_are_kept_under_the_dutch_name() does that.
        const auto [read_recipes, read_names, read_kinds] = load_recipes(dir.path());
        QCOMPARE(lines(read_recipes), recipes);
        QVERIFY(keyed_by_languages(read_names));
        QCOMPARE(per_language(read_names), names);
    }

    void recipe_kinds_are_kept_under_the_dutch_name()
    {
        // A kind is any text; a recipe read again takes the later kind, or
        // none when the later one gives none.
        const QByteArray recipes = "<rs><recipe name=\"Brood\" kind=\"bread\"><translations><translation "
                                   "lang=\"FR\">Pain</translation></translations></recipe>"
                                   "<recipe name=\"Soesjes\" kind=\"choux\"/><recipe name=\"Wafels\"/>"
                                   "<recipe name=\"Taart\" kind=\"sweet pastry\"/><recipe name=\"Soesjes\"/>"
                                   "<recipe name=\"Koek\" kind=\"\"/><recipe name=\"Cake\" kind=\"batter\"/>"
                                   "<recipe name=\"Cake\" kind=\"sponge\"/></rs>";
        QTemporaryDir dir;
        QVERIFY(write_data_files(dir, {.recipes = xml(recipes)}));
        const Catalogue catalogue = build_catalogue(dir.path());
        QCOMPARE(catalogue.RECIPE_KINDS.value(u"Brood"_s), u"bread"_s);
        QCOMPARE(catalogue.RECIPE_KINDS.value(u"Taart"_s), u"sweet pastry"_s);
        QCOMPARE(catalogue.RECIPE_KINDS.value(u"Cake"_s), u"sponge"_s);
        // The first Soesjes had a kind and the second has none, so the entry must be gone. The
        // lookup alone cannot show this, as it gives an empty string either way, hence the check
        // with contains() after it.
        QCOMPARE(catalogue.RECIPE_KINDS.value(u"Soesjes"_s), QString());
        QVERIFY(!catalogue.RECIPE_KINDS.contains(u"Soesjes"_s));
        QVERIFY(!catalogue.RECIPE_KINDS.contains(u"Wafels"_s));
        // A kind that is given but empty is stored, unlike one that is left out. Koek is present
        // with an empty text, while Wafels is not present.
        QVERIFY(catalogue.RECIPE_KINDS.contains(u"Koek"_s));
        QCOMPARE(catalogue.RECIPE_KINDS.value(u"Pain"_s), QString()); // keyed by NL names only
        // Brood, Taart, Koek and Cake. Soesjes lost its kind and Wafels never had one.
        QCOMPARE(catalogue.RECIPE_KINDS.size(), 4);
    }

    void normalize_ingredient_name_data()
    {
        // Normalising lowers the case and takes out each (g) or (ml) marker together with the
        // blanks touching it. The rows pin down what that means at the edges, because conversions
        // are matched to ingredients by this form.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("marker after a space") << u"Bloem (g)"_s << u"bloem"_s;
        QTest::newRow("upper-case marker") << u"Bloem (G)"_s << u"bloem"_s;
        QTest::newRow("upper-case ml marker") << u"Melk (ML)"_s << u"melk"_s;
        QTest::newRow("mixed-case ml marker") << u"Melk (mL)"_s << u"melk"_s;
        // The blanks at the very start stay, since they touch the name and not the marker.
        QTest::newRow("blanks on both sides go with the marker") << u"  Bloem  (g)  "_s << u"  bloem"_s;
        // The blanks on both sides of the marker go with it, so the words before and after it are
        // joined without a space.
        QTest::newRow("marker between words joins them") << u"Boter (g) zacht"_s << u"boterzacht"_s;
        QTest::newRow("marker without blanks between words") << u"Boter(ml)Zacht"_s << u"boterzacht"_s;
        QTest::newRow("two markers in a row with blanks") << u"a (g) (ml) b"_s << u"ab"_s;
        QTest::newRow("marker with inner blanks stays") << u"Bloem ( g )"_s << u"bloem ( g )"_s;
        QTest::newRow("only a marker") << u"(g)"_s << u""_s;
        QTest::newRow("only an upper-case ml marker") << u"(ML)"_s << u""_s;
        // Markers are removed in one pass. Taking out the inner one leaves (g), which was no
        // marker in the original text and so stays. Repeating the removal until nothing changes
        // would give an empty string.
        QTest::newRow("marker that forms after removing another stays") << u"((g)g)"_s << u"(g)"_s;
        QTest::newRow("ml marker that forms around a g marker stays") << u"(m(g)l)"_s << u"(ml)"_s;
        QTest::newRow("no-break spaces around a marker") << u"Bloem\u00a0(g)\u00a0"_s << u"bloem"_s;
        QTest::newRow("tabs and line breaks around a marker") << u"Bloem\t(g)\n\tfijn"_s << u"bloemfijn"_s;
        QTest::newRow("em space and narrow no-break space") << u"Bloem\u2003(g)\u202f"_s << u"bloem"_s;
        QTest::newRow("blanks away from a marker stay") << u" Bloem  wit "_s << u" bloem  wit "_s;
        QTest::newRow("other units and broken markers stay") << u"Ei (st) (kg) (g (gr)"_s << u"ei (st) (kg) (g (gr)"_s;
        QTest::newRow("accented capitals lower-case") << u"\u00c9CLAIR (g)"_s << u"\u00e9clair"_s;
        // One character becomes two here, i and a combining dot, so the result can be longer than
        // the name.
        QTest::newRow("dotted capital I lower-cases to i with a dot") << u"\u0130NCIR (g)"_s << u"i\u0307ncir"_s;
        // The sigma has two lower-case forms, and which one is right depends on its neighbours.
        // Lowering character by character would give the medial form here.
        QTest::newRow("capital sigma at a word end lower-cases to final sigma")
            << u"\u039c\u0395\u039b\u0399\u03a3 (g)"_s << u"\u03bc\u03b5\u03bb\u03b9\u03c2"_s;
        QTest::newRow("capital sigma between letters stays medial")
            << u"\u0391\u03a3\u0391"_s << u"\u03b1\u03c3\u03b1"_s;
        QTest::newRow("capital sigma alone stays medial") << u"\u03a3"_s << u"\u03c3"_s;
        // Cased characters that are not letters: a sigma after them ends a word.
        for (const QString &cased : {u"\u00aa"_s, u"\u00ba"_s, u"\u2160"_s, u"\u217f"_s, u"\u24b6"_s, u"\u24e9"_s}) {
            // A sigma is final when a cased character comes before it and none follows. These
            // signs are no ordinary letters but do have case, so they count as the character
            // before.
            QTest::addRow("sigma after U+%04X", cased[0].unicode())
                << cased + u"\u03a3"_s << cased.toLower() + u"\u03c2"_s;
        }
        // Case-ignorable characters are looked through on both sides.
        for (const char16_t ignorable : {u'\u0387', u'\u055f', u'\u05f4', u'\u2027', u'\ufe13', u'\ufe55', u'\uff1a',
                 u'\ufeff', u'\u00b7', u'\''}) {
            // Such a character is skipped in the search for a neighbour. Between alpha and sigma
            // it does not hide the alpha, so the sigma is final; between sigma and alpha it does
            // not hide the alpha that follows, so the sigma is medial.
            const QString c(QChar{ignorable});
            QTest::addRow("U+%04X between a letter and a final sigma", unsigned(ignorable))
                << u"\u0391"_s + c + u"\u03a3"_s << u"\u03b1"_s + c + u"\u03c2"_s;
            QTest::addRow("U+%04X between a sigma and a letter", unsigned(ignorable))
                << u"\u0391\u03a3"_s + c + u"\u0391"_s << u"\u03b1\u03c3"_s + c + u"\u03b1"_s;
        }
    }

    void normalize_ingredient_name()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The namespace is needed because this slot has the same name and would hide the function
        // inside the class.
        QCOMPARE(corvalen::normalize_ingredient_name(name), expected);
    }

    // --- Catalogue tables ---

    void name_maps_pair_lists_by_position_data()
    {
        QTest::addColumn<QList<QStringList>>("lists"); // in LANGUAGES order
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("expected");

        // Zout stands at the second and the fifth place of the NL list, with a different FR
        // partner at each. EN and the rest are empty.
        const QList<QStringList> repeated{
            {u"Bloem"_s, u"Zout"_s, u"Water"_s, u"Gist"_s, u"Zout"_s},
            {u"Farine"_s, u"Sel"_s, u"Eau"_s, u"Levure"_s, u"Sel fin"_s},
            {},
            {},
            {},
            {},
        };
        // The pairs are gone through in order: Zout first gets Sel and later Sel fin. The later
        // partner replaces the earlier one, but the entry keeps its place, so it still comes
        // second.
        QTest::newRow("repeated NL name: once, at its first place, with its last partner")
            << repeated << u"NL"_s << u"FR"_s
            << QStringList{u"Bloem=Farine"_s, u"Zout=Sel fin"_s, u"Water=Eau"_s, u"Gist=Levure"_s};
        // In this direction the sources are distinct, so nothing is replaced and five entries
        // remain, two of them with the same target.
        QTest::newRow("repeated NL name: both FR partners map to it")
            << repeated << u"FR"_s << u"NL"_s
            << QStringList{u"Farine=Bloem"_s, u"Sel=Zout"_s, u"Eau=Water"_s, u"Levure=Gist"_s, u"Sel fin=Zout"_s};
        QTest::newRow("pairing stops at the end of the shorter list")
            << repeated << u"NL"_s << u"EN"_s << QStringList{};

        const QList<QStringList> short_fr{
            {u"Bloem"_s, u"Zout"_s, u"Water"_s},
            {u"Farine"_s, u"Sel"_s},
            {u"Flour"_s, u"Salt"_s, u"Water"_s},
            {},
            {},
            {},
        };
        // Water has no partner and is left out of the map, so a lookup finds nothing. It is not
        // mapped to an empty string.
        QTest::newRow("shorter FR list: NL to FR lacks the last NL name")
            << short_fr << u"NL"_s << u"FR"_s << QStringList{u"Bloem=Farine"_s, u"Zout=Sel"_s};
        QTest::newRow("shorter FR list: FR to NL holds every FR name")
            << short_fr << u"FR"_s << u"NL"_s << QStringList{u"Farine=Bloem"_s, u"Sel=Zout"_s};
        // The pairs are a and x, b and y, a and z. The third FR name is the last, so the later c
        // and a have no partner, and a ends up with z.
        const QList<QStringList> repeated_past_the_end{
            {u"a"_s, u"b"_s, u"a"_s, u"c"_s, u"a"_s}, {u"x"_s, u"y"_s, u"z"_s}, {}, {}, {}, {}};
        QTest::newRow("repeat beyond the shorter list: the partner of its last paired place")
            << repeated_past_the_end << u"NL"_s << u"FR"_s << QStringList{u"a=z"_s, u"b=y"_s};
        QTest::newRow("equal lists pair every name")
            << short_fr << u"EN"_s << u"NL"_s << QStringList{u"Flour=Bloem"_s, u"Salt=Zout"_s, u"Water=Water"_s};
    }

    void name_maps_pair_lists_by_position()
    {
        QFETCH(QList<QStringList>, lists);
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QStringList, expected);
        LanguageLists by_language;
        // Each row needs six lists, one per language, as the index runs over LANGUAGES.
        for (qsizetype i = 0; i < LANGUAGES.size(); ++i)
            by_language.insert_or_assign(LANGUAGES[i], lists[i]);
        const NameMaps maps = build_name_maps(by_language);
        QVERIFY(maps.contains(LanguagePair{source, target}));
        const NameMap map = maps.value(LanguagePair{source, target});
        QCOMPARE(lines(map), expected);
        // The lines could hide an entry that iteration does not visit, so the size is checked
        // apart from them.
        QCOMPARE(map.size(), std::size_t(expected.size()));
        // Lookups agree with the order: every source name finds its listed partner or nothing.
        for (const QString &name : lists[LANGUAGES.indexOf(source)]) {
            // Looks up each name of the source list, also those without a partner, and compares
            // with what the expected lines say about it. A map whose lookup and iteration
            // disagreed would fail here though its lines look right.
            const QString *partner = map.find(name);
            // The filter keeps any line with a match somewhere in it, so the pattern is tied to
            // the start and ends in the equals sign. Sel then finds Sel=Zout but not Sel fin=Zout.
            // Names are escaped because they may hold brackets, as in Bloem (g).
            const QStringList listed
                = expected.filter(QRegularExpression(u"^"_s + QRegularExpression::escape(name) + u"="_s));
            QCOMPARE(partner ? QStringList{name + u'=' + *partner} : QStringList{}, listed);
        }
    }

    void catalogue_is_built_from_the_three_files()
    {
        // Reads a fixed directory and not files written here, so the three files are seen working
        // together in a realistic form.
        const Catalogue catalogue = build_catalogue(TEST_DATA + u"/small_catalogue"_s);
        QVERIFY(keyed_by_languages(catalogue.INGREDIENTS));
        QVERIFY(keyed_by_languages(catalogue.CONVERSIONS));
        QVERIFY(keyed_by_languages(catalogue.RECIPE_NAMES));
        for (const NameMaps *maps : {&catalogue.INGREDIENT_MAPS, &catalogue.RECIPE_MAPS}) {
            // Six languages give 6 times 5 ordered pairs. A language is never paired with itself,
            // which the loop below checks, so code that looks up a map must deal with equal
            // languages separately.
            QCOMPARE(maps->size(), 30);
            for (const QString &source : LANGUAGES) {
                for (const QString &target : LANGUAGES)
                    QCOMPARE(maps->contains(LanguagePair{source, target}), source != target);
            }
        }
        QCOMPARE(catalogue.INGREDIENTS.value(u"DE"_s), (QStringList{u"Mehl (g)"_s, u"Wasser (ml)"_s, u"Salz (g)"_s}));
        QCOMPARE(lines(catalogue.INGREDIENT_MAPS.value(LanguagePair{u"IT"_s, u"EN"_s})),
            (QStringList{u"Farina (g)=Flour (g)"_s, u"Acqua (ml)=Water (ml)"_s, u"Sale (g)=Salt (g)"_s}));
        // Water is the one entry in the conversion file; the FR table is keyed by the FR name of
        // the ingredient, and ingredients without an entry are simply not in it.
        QCOMPARE(lines(catalogue.CONVERSIONS.value(u"FR"_s)), QStringList{u"Eau (ml)=1.03"_s});
        // Recipes stay keyed by NL names, whatever the language of the interface. The key extra 2
        // is that of a free row and has no translation.
        QCOMPARE(lines(catalogue.RECIPES),
            (QStringList{u"Wit brood: Bloem (g)=1000; Water (ml)=620; Zout (g)=20"_s,
                u"Pizzadeeg: Bloem (g)=500; extra 2=25.5"_s}));
        QCOMPARE(catalogue.RECIPE_NAMES.value(u"DE"_s), (QStringList{u"Wei\u00dfbrot"_s, u"Pizzateig"_s}));
        QCOMPARE(lines(catalogue.RECIPE_MAPS.value(LanguagePair{u"FR"_s, u"NL"_s})),
            (QStringList{u"Pain blanc=Wit brood"_s, u"P\u00e2te \u00e0 pizza=Pizzadeeg"_s}));
    }

    void conversion_tables_key_each_language_data()
    {
        QTest::addColumn<QList<QStringList>>("ingredients"); // one row of names per ingredient
        QTest::addColumn<QByteArray>("conversions");
        QTest::addColumn<QList<QStringList>>("expected"); // "key=factor" per language, LANGUAGES order

        // The general rule: in the NL table the entry stands under its own spelling, and in each
        // other language under the partner of the ingredient it matches. NL and EN get the same
        // key here because the names are equal in both.
        QTest::newRow("exact NL spelling: the NL row and every partner")
            << QList<QStringList>{BLOEM, WATER}
            << QByteArray("<c><ingredient name=\"Water (ml)\"><conversion factor=\"1.03\"/></ingredient></c>")
            << QList<QStringList>{{u"Water (ml)=1.03"_s}, {u"Eau (ml)=1.03"_s}, {u"Water (ml)=1.03"_s},
                   {u"Wasser (ml)=1.03"_s}, {u"Agua (ml)=1.03"_s}, {u"Acqua (ml)=1.03"_s}};
        // The word bloem matches Bloem (g) once both are normalised. The NL table still uses bloem
        // as written in the conversion file and not the spelling of the ingredient file.
        QTest::newRow("lower-case unmarked name: partners, and the word itself in NL")
            << QList<QStringList>{BLOEM, WATER}
            << QByteArray("<c><ingredient name=\"bloem\"><conversion factor=\"0.9\"/></ingredient></c>")
            << QList<QStringList>{{u"bloem=0.9"_s}, {u"Farine (g)=0.9"_s}, {u"Flour (g)=0.9"_s}, {u"Mehl (g)=0.9"_s},
                   {u"Harina (g)=0.9"_s}, {u"Farina (g)=0.9"_s}};
        // A name that matches no ingredient is not dropped and is no error: it goes into each
        // table as it stands.
        QTest::newRow("unmatched name: all six under its own spelling")
            << QList<QStringList>{BLOEM}
            << QByteArray("<c><ingredient name=\"Suiker (g)\"><conversion factor=\"1.5\"/></ingredient></c>")
            << QList<QStringList>{{u"Suiker (g)=1.5"_s}, {u"Suiker (g)=1.5"_s}, {u"Suiker (g)=1.5"_s},
                   {u"Suiker (g)=1.5"_s}, {u"Suiker (g)=1.5"_s}, {u"Suiker (g)=1.5"_s}};
        // The lack of a partner affects just the language it is missing in. FR falls back to the
        // spelling of the entry, while the other four use their own names.
        QTest::newRow("shorter FR list: the last ingredient keyed by its NL spelling in FR")
            << QList<QStringList>{BLOEM,
                   {u"Zout (g)"_s, ABSENT, u"Salt (g)"_s, u"Salz (g)"_s, u"Sal (g)"_s, u"Sale (g)"_s}}
            << QByteArray("<c><ingredient name=\"zout\"><conversion factor=\"2\"/></ingredient></c>")
            << QList<QStringList>{{u"zout=2"_s}, {u"zout=2"_s}, {u"Salt (g)=2"_s}, {u"Salz (g)=2"_s}, {u"Sal (g)=2"_s},
                   {u"Sale (g)=2"_s}};
        // An empty partner is treated as none, so no table gets an empty key.
        QTest::newRow("empty partner: keyed by the NL spelling")
            << QList<QStringList>{{u"Zout (g)"_s, u""_s, u"Salt (g)"_s, u"Salz (g)"_s, u"Sal (g)"_s, u"Sale (g)"_s}}
            << QByteArray("<c><ingredient name=\"Zout (g)\"><conversion factor=\"2\"/></ingredient></c>")
            << QList<QStringList>{{u"Zout (g)=2"_s}, {u"Zout (g)=2"_s}, {u"Salt (g)=2"_s}, {u"Salz (g)=2"_s},
                   {u"Sal (g)=2"_s}, {u"Sale (g)=2"_s}};
        // Melk (ml) and MELK both normalise to melk, as does the name in the entry. The first in
        // the list wins, so the keys come from the row of Lait (ml) and not from that of LAIT.
        QTest::newRow("two NL names with one normalised name: the first one's partner")
            << QList<QStringList>{{u"Melk (ml)"_s, u"Lait (ml)"_s, u"Milk (ml)"_s, u"Milch (ml)"_s, u"Leche (ml)"_s,
                                      u"Latte (ml)"_s},
                   {u"MELK"_s, u"LAIT"_s, u"MILK"_s, u"MILCH"_s, u"LECHE"_s, u"LATTE"_s}}
            << QByteArray("<c><ingredient name=\"melk (g)\"><conversion factor=\"1.03\"/></ingredient></c>")
            << QList<QStringList>{{u"melk (g)=1.03"_s}, {u"Lait (ml)=1.03"_s}, {u"Milk (ml)=1.03"_s},
                   {u"Milch (ml)=1.03"_s}, {u"Leche (ml)=1.03"_s}, {u"Latte (ml)=1.03"_s}};
        // The opposite of the case above. Here the same spelling occurs twice, so the name map
        // holds one entry for it, with the partner of the last place. The result is Sel fin (g),
        // not Sel (g).
        QTest::newRow("NL name repeated at 2 and 5: the partner at 5")
            << QList<QStringList>{BLOEM, ZOUT, WATER,
                   {u"Gist (g)"_s, u"Levure (g)"_s, u"Yeast (g)"_s, u"Hefe (g)"_s, u"Levadura (g)"_s, u"Lievito (g)"_s},
                   {u"Zout (g)"_s, u"Sel fin (g)"_s, u"Fine salt (g)"_s, u"Feinsalz (g)"_s, u"Sal fina (g)"_s,
                       u"Sale fino (g)"_s}}
            << QByteArray("<c><ingredient name=\"Zout (g)\"><conversion factor=\"2\"/></ingredient></c>")
            << QList<QStringList>{{u"Zout (g)=2"_s}, {u"Sel fin (g)=2"_s}, {u"Fine salt (g)=2"_s},
                   {u"Feinsalz (g)=2"_s}, {u"Sal fina (g)=2"_s}, {u"Sale fino (g)=2"_s}};
        // The two spellings are different keys in the NL table, so both factors stay there. In the
        // other languages they lead to one partner, and the later factor, 0.8, replaces 0.9.
        QTest::newRow("two spellings of one ingredient: the later factor on the shared key")
            << QList<QStringList>{BLOEM}
            << QByteArray("<c><ingredient name=\"Bloem (g)\"><conversion factor=\"0.9\"/></ingredient>"
                          "<ingredient name=\"BLOEM\"><conversion factor=\"0.8\"/></ingredient></c>")
            << QList<QStringList>{{u"Bloem (g)=0.9"_s, u"BLOEM=0.8"_s}, {u"Farine (g)=0.8"_s}, {u"Flour (g)=0.8"_s},
                   {u"Mehl (g)=0.8"_s}, {u"Harina (g)=0.8"_s}, {u"Farina (g)=0.8"_s}};
        // The later factor overwrites the first without moving the entry, so Zout (g) stays ahead
        // of Bloem (g) in each table.
        QTest::newRow("same name twice: later factor, first place")
            << QList<QStringList>{BLOEM, ZOUT}
            << QByteArray("<c><ingredient name=\"Zout (g)\"><conversion factor=\"2\"/></ingredient>"
                          "<ingredient name=\"Bloem (g)\"><conversion factor=\"0.9\"/></ingredient>"
                          "<ingredient name=\"Zout (g)\"><conversion factor=\"3\"/></ingredient></c>")
            << QList<QStringList>{{u"Zout (g)=3"_s, u"Bloem (g)=0.9"_s}, {u"Sel (g)=3"_s, u"Farine (g)=0.9"_s},
                   {u"Salt (g)=3"_s, u"Flour (g)=0.9"_s}, {u"Salz (g)=3"_s, u"Mehl (g)=0.9"_s},
                   {u"Sal (g)=3"_s, u"Harina (g)=0.9"_s}, {u"Sale (g)=3"_s, u"Farina (g)=0.9"_s}};
        QTest::newRow("entry without conversion element: 1.0 everywhere")
            << QList<QStringList>{WATER} << QByteArray("<c><ingredient name=\"Water (ml)\"/></c>")
            << QList<QStringList>{{u"Water (ml)=1"_s}, {u"Eau (ml)=1"_s}, {u"Water (ml)=1"_s}, {u"Wasser (ml)=1"_s},
                   {u"Agua (ml)=1"_s}, {u"Acqua (ml)=1"_s}};
        // The ingredient is written with a capital sigma and the conversion with a final one. They
        // match just when lowering the first gives the final form, which needs the ordinal sign
        // before it to count as cased.
        QTest::newRow("feminine ordinal and final sigma: the partners in five languages")
            << QList<QStringList>{{u"\u00aa\u03a3"_s, u"Fr"_s, u"En"_s, u"De"_s, u"Es"_s, u"It"_s}}
            << QByteArray("<c><ingredient name=\"\xc2\xaa\xcf\x82\"><conversion factor=\"18\"/></ingredient></c>")
            << QList<QStringList>{
                   {u"\u00aa\u03c2=18"_s}, {u"Fr=18"_s}, {u"En=18"_s}, {u"De=18"_s}, {u"Es=18"_s}, {u"It=18"_s}};
        // Whether a key is reached through a partner or spelled out, one key is one entry.
        QTest::newRow("a spelled-out key that is also a partner: one entry, later factor, first place")
            << QList<QStringList>{{u"Bloem"_s, u"Farine"_s, u"Suiker"_s, u"Mehl"_s, u"Harina"_s, u"Farina"_s}}
            << QByteArray("<c><ingredient name=\"Suiker\"><conversion factor=\"2\"/></ingredient>"
                          "<ingredient name=\"Zout\"><conversion factor=\"5\"/></ingredient>"
                          "<ingredient name=\"bloem\"><conversion factor=\"3\"/></ingredient></c>")
            << QList<QStringList>{{u"Suiker=2"_s, u"Zout=5"_s, u"bloem=3"_s},
                   {u"Suiker=2"_s, u"Zout=5"_s, u"Farine=3"_s}, {u"Suiker=3"_s, u"Zout=5"_s},
                   {u"Suiker=2"_s, u"Zout=5"_s, u"Mehl=3"_s}, {u"Suiker=2"_s, u"Zout=5"_s, u"Harina=3"_s},
                   {u"Suiker=2"_s, u"Zout=5"_s, u"Farina=3"_s}};
        QTest::newRow("empty conversion file: six empty tables")
            << QList<QStringList>{BLOEM} << QByteArray("<c/>") << QList<QStringList>{{}, {}, {}, {}, {}, {}};
    }

    void conversion_tables_key_each_language()
    {
        QFETCH(QList<QStringList>, ingredients);
        QFETCH(QByteArray, conversions);
        QFETCH(QList<QStringList>, expected);
        QTemporaryDir dir;
        QVERIFY(
            write_data_files(dir, {.ingredients = xml(ingredient_file(ingredients)), .conversions = xml(conversions)}));
        // Goes through build_catalogue() and not through the conversion reader alone, because the
        // keys depend on the name maps made from the ingredient file.
        const Catalogue catalogue = build_catalogue(dir.path());
        QVERIFY(keyed_by_languages(catalogue.CONVERSIONS));
        QCOMPARE(per_language(catalogue.CONVERSIONS), expected);
    }

    void empty_recipe_file_gives_empty_names_and_maps()
    {
        QTemporaryDir dir;
        QVERIFY(write_data_files(dir, {.ingredients = xml(ingredient_file({BLOEM})), .recipes = xml("<recipes/>")}));
        const Catalogue catalogue = build_catalogue(dir.path());
        QVERIFY(catalogue.RECIPES.empty());
        QCOMPARE(per_language(catalogue.RECIPE_NAMES), (QList<QStringList>{{}, {}, {}, {}, {}, {}}));
        // The maps exist for each pair of languages even with nothing in them, so a lookup of a
        // pair works the same with or without recipes.
        QCOMPARE(catalogue.RECIPE_MAPS.size(), 30);
        for (const NameMap &map : catalogue.RECIPE_MAPS)
            QVERIFY(map.empty());
    }

    void grid_check_refuses_unequal_lists_and_repeated_names_data()
    {
        // This check is separate from building the catalogue: the readers accept lists of unequal
        // length and repeated names, while the grid needs one name per ingredient in each
        // language.
        QTest::addColumn<QList<QStringList>>("lists"); // in LANGUAGES order
        QTest::addColumn<QString>("error"); // empty: accepted

        const QStringList abc{u"a"_s, u"b"_s, u"c"_s};
        const QStringList abcd{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        QTest::newRow("equal lists of distinct names")
            << QList<QStringList>{abcd, abcd, abcd, abcd, abcd, abcd} << QString();
        QTest::newRow("no ingredients at all") << QList<QStringList>{{}, {}, {}, {}, {}, {}} << QString();
        // The message gives both lengths, with the NL list as the measure for the others.
        QTest::newRow("FR list one shorter")
            << QList<QStringList>{abcd, abc, abcd, abcd, abcd, abcd}
            << u"the FR ingredient list has 3 names but the NL list has 4; every ingredient needs exactly one name "
               "in each language"_s;
        QTest::newRow("IT list one longer")
            << QList<QStringList>{abc, abc, abc, abc, abc, abcd}
            << u"the IT ingredient list has 4 names but the NL list has 3; every ingredient needs exactly one name "
               "in each language"_s;
        // The same check with a list of one name, where the message has to say name and not names.
        QTest::newRow("FR list of one name")
            << QList<QStringList>{abc, {u"a"_s}, abc, abc, abc, abc}
            << u"the FR ingredient list has 1 name but the NL list has 3; every ingredient needs exactly one name "
               "in each language"_s;
        // The key of a free row is refused in each language, so every list is tried in turn with
        // the name put at its second place. The other lists keep their length, so the check on
        // lengths cannot be what fails.
        for (const QString &language : LANGUAGES) {
            QList<QStringList> lists{abc, abc, abc, abc, abc, abc};
            lists[LANGUAGES.indexOf(language)][1] = u"extra 2"_s;
            QTest::addRow("%s name like a free row's key", qPrintable(language))
                << lists
                << u"the %1 ingredient list holds \"extra 2\", the key of a free row; rename that ingredient"_s.arg(
                       language);
        }
        // The comparison is exact: a capital or a trailing blank makes a different name, and extra
        // 4 is not the key of a free row.
        QTest::newRow("names close to a free row's key are fine")
            << QList<QStringList>{{u"extra 4"_s, u"Extra 1"_s, u"extra 1 "_s}, abc, abc, abc, abc, abc} << QString();
        // The lists have equal lengths, so just the repeated name can be the cause. A name used
        // twice could not tell two rows of the grid apart.
        QTest::newRow("NL name twice") << QList<QStringList>{{u"a"_s, u"b"_s, u"a"_s}, abc, abc, abc, abc, abc}
                                       << u"the NL ingredient list holds \"a\" twice"_s;
        QTest::newRow("EN name twice") << QList<QStringList>{abc, abc, {u"x"_s, u"y"_s, u"y"_s}, abc, abc, abc}
                                       << u"the EN ingredient list holds \"y\" twice"_s;
    }

    void grid_check_refuses_unequal_lists_and_repeated_names()
    {
        QFETCH(QList<QStringList>, lists);
        QFETCH(QString, error);
        // The catalogue is put together in memory from the lists, without files, so a failure can
        // come from the check alone and not from a reader.
        const Catalogue catalogue = testing::make_catalogue(std::vector<QStringList>(lists.begin(), lists.end()));
        try {
            check_catalogue_for_grid(catalogue);
            // Reached when the check accepts the catalogue, which is right just for rows without
            // an expected error. A refusal of such a row fails in the handler, where the empty
            // text does not equal the error.
            QVERIFY2(error.isEmpty(), "the catalogue was accepted");
        } catch (const DataFileError &failure) {
            // The grid check is about ingredient names, so each refusal in the table blames the
            // ingredient file.
            QCOMPARE(failure.file, u"Corvalen1.xml"_s);
            QCOMPARE(failure.error, error);
        }
    }
};

// Runs the tests with a QCoreApplication, so neither a display nor a window system is needed.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "test_catalogue.moc"
