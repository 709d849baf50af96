/*
 * Reads the XML data files in one forward pass and turns them into name lists, conversion factors
 * and recipe tables. Each loader constructs a DataFileReader, which opens and checks the file,
 * then hands read_children a callback that runs on every matching child of the root. Loader and
 * reader share one stream position, so a callback must consume its whole element before it
 * returns. Faults in the content are stored during the walk and thrown at its end, so a loader
 * gives back a complete result or throws DataFileError. Ingredient names are also normalised here,
 * with their unit markers removed and Unicode lower-casing applied.
 */
#include "catalogue/data_files.h"

#include "catalogue/languages.h"
#include "catalogue/numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// A file can put megabytes into an error text (an attribute value, an entity
// name in the XML reader's own message), and a message box takes minutes to
// lay that out. A long text keeps its beginning and its end.
QString bounded(const QString &text)
{
    constexpr qsizetype longest = 1000;
    constexpr qsizetype tail = 300;
    if (text.size() <= longest)
        return text;
    // The head gets 1000 - 300 = 700 units, so a text of 5000 keeps units 0 to 699 and 4700 to
    // 4999, 1001 in all with the ellipsis.
    qsizetype head_end = longest - tail;
    // Cutting between the halves of a surrogate pair would leave a lone half, which has no valid
    // UTF-8 form for what() to carry. The head then gives up its last unit, and the tail below its
    // first.
    if (text[head_end - 1].isHighSurrogate())
        --head_end;
    qsizetype tail_start = text.size() - tail;
    if (text[tail_start].isLowSurrogate())
        ++tail_start;
    return text.left(head_end) + u"\u2026"_s + text.mid(tail_start);
}

} // namespace

// The base class is initialised first and reads both parameters, so file_name may be moved only
// after it. The error text is shortened for what() and for the member alike.
DataFileError::DataFileError(QString file_name, QString error_text)
    : std::runtime_error((file_name + u": "_s + bounded(error_text)).toStdString())
    , file(std::move(file_name))
    , error(bounded(error_text))
{
}

QString DataFileError::message() const
{
    // The error goes in last, so a "{file}" that happens to stand inside the error text is left as
    // it is.
    return text(u"EN"_s, u"xml_error"_s).replace(u"{file}"_s, file).replace(u"{error}"_s, error);
}

namespace {

QString system_reason(int error_number)
{
    // strerror answers in the encoding of the locale, hence the local 8-bit conversion rather than
    // UTF-8.
    return QString::fromLocal8Bit(std::strerror(error_number));
}

// Opens a data file for reading. Only a regular file is accepted, and it is
// opened without blocking, so a FIFO left at the path cannot hang start-up.
void open_data_file(QFile &file, const QString &file_name, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    if (::stat(native.constData(), &info) != 0) {
        // errno is copied at once, because building the message strings below may make calls that
        // overwrite it.
        const int error_number = errno;
        if (error_number == ENOENT || error_number == ENOTDIR)
            throw DataFileError(file_name, u"File not found at "_s + path);
        throw DataFileError(file_name, u"Cannot open "_s + path + u": "_s + system_reason(error_number));
    }
    // A directory can be opened read-only, so without this test it would get as far as the
    // descriptor check and be reported in vaguer words.
    if (S_ISDIR(info.st_mode))
        throw DataFileError(file_name, path + u" is a directory, not a file"_s);

    // O_CLOEXEC keeps the descriptor from being inherited by a program that this one starts.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error_number = errno;
        if (error_number == EACCES || error_number == EPERM)
            throw DataFileError(file_name, u"Permission denied"_s);
        throw DataFileError(file_name, u"Cannot open "_s + path + u": "_s + system_reason(error_number));
    }
    // Checked again on the open descriptor: the path may have changed since.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw DataFileError(file_name, path + u" is not a regular file"_s);
    }
    // Once this succeeds the QFile owns the descriptor and closes it. Until then it belongs to
    // this function, so the failure path has to close it by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw DataFileError(file_name, u"Cannot open "_s + path + u": "_s + file.errorString());
    }
}

// Walks one data file: calls read_child for each direct child of the root
// whose name is child_name. A fault in the content is remembered and thrown
// only once the whole document proved well-formed, so a parse error always
// wins over a fault found earlier in the same file.
class DataFileReader {
public:
    DataFileReader(const QString &data_dir, const char *file_name)
        : file_name_(QString::fromLatin1(file_name)), path_(QFileInfo(QDir(data_dir), file_name_).absoluteFilePath())
    {
        open_data_file(file_, file_name_, path_);
        xml_.setDevice(&file_);
    }

    template <typename ReadChild> void read_children(QStringView child_name, ReadChild read_child)
    {
        // The first call enters the root, whose own name is not checked; the inner loop then stops
        // at each direct child. read_child starts on the child's start tag and must leave the
        // stream at its end tag, or the loop would take deeper elements for children of the root.
        // The walk runs to the end of the file, so a reader serves one call.
        if (xml_.readNextStartElement()) {
            while (xml_.readNextStartElement()) {
                if (xml_.name() == child_name)
                    read_child();
                else
                    xml_.skipCurrentElement();
            }
        }
        // Read on to the end: trailing content must be well-formed too.
        while (!xml_.atEnd())
            xml_.readNext();
        if (xml_.hasError()) {
            throw DataFileError(file_name_,
                u"Parse error: line %1, column %2: %3"_s.arg(xml_.lineNumber())
                    .arg(xml_.columnNumber())
                    .arg(xml_.errorString()));
        }
        if (file_.error() != QFileDevice::NoError)
            throw DataFileError(file_name_, u"Cannot read "_s + path_ + u": "_s + file_.errorString());
        if (fault_)
            throw DataFileError(file_name_, *fault_);
    }

    QXmlStreamReader &xml() { return xml_; }

    // Remembers the first fault in the content, with the current line.
    void fault(const QString &what)
    {
        // Reading goes on after a fault, so more may follow; the earliest in the document is the
        // one reported.
        if (!fault_)
            fault_ = what;
    }

    // Reads from the current start tag, so it must be called before the stream moves on. A missing
    // attribute and an empty one both give an empty string; where the difference matters, the
    // loaders ask hasAttribute.
    [[nodiscard]] QString attribute(const QString &name) const { return xml_.attributes().value(name).toString(); }

    // The character data directly inside the current element, before its
    // first child element; the rest of the element is skipped.
    QString element_text()
    {
        QString result;
        // Counts the child elements open at the moment. For the text "ab", a child holding "c" and
        // then "d", the result is "ab": "c" comes at depth 1, and "d" after before_child was
        // cleared.
        int depth = 0;
        bool before_child = true;
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
                before_child = false;
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                // An end tag at depth 0 is the element's own, so the stream is left where
                // readNextStartElement can go on to the next sibling.
                if (depth == 0)
                    return result;
                --depth;
                break;
            case QXmlStreamReader::Characters:
                // The parser may deliver one run of text in several pieces, for instance around a
                // comment, so the pieces are joined.
                if (depth == 0 && before_child)
                    result += xml_.text();
                break;
            default:
                break;
            }
        }
        // Reached when the document breaks off inside the element. The partial text does no harm,
        // since read_children then throws the parse error.
        return result;
    }

    // Every translations/translation child of the current element: appends
    // each text whose lang is a language code to that language's list.
    template <typename OtherChild> void read_translations(LanguageLists &lists, OtherChild other_child)
    {
        // other_child is asked about children not named translations. It returns true only after
        // consuming the whole element, and false with the stream untouched, so that the element is
        // skipped here.
        while (xml_.readNextStartElement()) {
            if (xml_.name() == u"translations") {
                while (xml_.readNextStartElement()) {
                    if (xml_.name() != u"translation") {
                        xml_.skipCurrentElement();
                        continue;
                    }
                    // The attribute has to be taken first: element_text moves the stream past the
                    // start tag that carries it.
                    const QString language = attribute(u"lang"_s);
                    const QString name = element_text();
                    // A missing or unknown language finds no list and its text is dropped. Nothing
                    // is added in its place, so the lists can differ in length and an index into
                    // one need not fit another.
                    if (NameList *list = lists.find(language))
                        list->append(name);
                }
            } else if (!other_child()) {
                xml_.skipCurrentElement();
            }
        }
    }

    [[nodiscard]] qint64 line() const { return xml_.lineNumber(); }

private:
    QString file_name_;
    QString path_;
    QFile file_;
    QXmlStreamReader xml_;
    std::optional<QString> fault_;
};

LanguageLists empty_lists()
{
    // Every language gets its list before reading starts. That makes find a test for a known code
    // in read_translations, and lets the loaders dereference the NL list without a null check.
    LanguageLists lists;
    for (const QString &language : LANGUAGES)
        lists.insert_or_assign(language, {});
    return lists;
}

bool is_marker_at(const QString &name, qsizetype i, qsizetype &length)
{
    // Past the end this gives a null character, which matches no letter or bracket, so a name cut
    // off after "(m" is simply no marker. The index i itself must lie inside the name, and length
    // is set only when the answer is true.
    auto lower_at = [&](qsizetype k) { return k < name.size() ? name[k].toLower() : QChar(); };
    if (name[i] != u'(')
        return false;
    if (lower_at(i + 1) == u'g' && lower_at(i + 2) == u')') {
        length = 3;
        return true;
    }
    if (lower_at(i + 1) == u'm' && lower_at(i + 2) == u'l' && lower_at(i + 3) == u')') {
        length = 4;
        return true;
    }
    return false;
}

// Letters that have case, and the marks and signs that case rules look
// through, as Unicode defines them for the final-sigma rule.
bool is_cased(char32_t c)
{
    return QChar::isLower(c) || QChar::isUpper(c) || QChar::isTitleCase(c);
}

bool is_case_ignorable(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
    case QChar::Letter_Modifier:
    case QChar::Symbol_Modifier:
        return true;
    default:
        return c == U'\'' || c == U'.' || c == U':' || c == U'\u00b7' || c == U'\u2018' || c == U'\u2019'
            || c == U'\u2024' || c == U'\ufe52' || c == U'\uff07' || c == U'\uff0e';
    }
}

// Unicode lower-casing. QString::toLower maps each character alone, so a
// capital sigma that ends a word needs its final form here.
QString to_lower(const QString &text)
{
    constexpr char32_t capital_sigma = U'\u03a3';
    if (!text.contains(QChar(capital_sigma)))
        return text.toLower();

    // Whole code points are needed because the category and case tests would see a letter outside
    // the basic plane as two meaningless halves.
    const QList<uint> code_points = text.toUcs4();
    const auto n = code_points.size();
    QString lowered;
    lowered.reserve(text.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = code_points[i];
        if (c == capital_sigma) {
            qsizetype before = i - 1;
            while (before >= 0 && is_case_ignorable(code_points[before]))
                --before;
            qsizetype after = i + 1;
            while (after < n && is_case_ignorable(code_points[after]))
                ++after;
            // The sigma is final when a cased letter stands before it and none after, looking
            // through ignorable characters on both sides. In "ΣΑΣ" the first has nothing before it
            // and becomes "σ", while the last follows "Α" and becomes "ς". A sigma on its own also
            // becomes "σ".
            if (before >= 0 && is_cased(code_points[before]) && !(after < n && is_cased(code_points[after]))) {
                lowered.append(QChar(u'\u03c2'));
                continue;
            }
        }
        const char32_t single[] = {c};
        lowered.append(QString::fromUcs4(single, 1).toLower());
    }
    return lowered;
}

} // namespace

QString normalize_ingredient_name(const QString &name)
{
    QString result;
    result.reserve(name.size());
    qsizetype i = 0;
    while (i < name.size()) {
        qsizetype length = 0;
        // Drops each "(g)" or "(ml)" with the white space on both sides of it. "Water (ml)"
        // becomes "water", and "Melk (g) vers" becomes "melkvers", with no space left between the
        // words. White space elsewhere is kept.
        if (is_marker_at(name, i, length)) {
            // The spaces before a marker were copied before the marker was seen, so they are taken
            // off the result again.
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            i += length;
            while (i < name.size() && name[i].isSpace())
                ++i;
            continue;
        }
        result.append(name[i]);
        ++i;
    }
    return to_lower(result);
}

LanguageLists load_ingredients(const QString &data_dir)
{
    DataFileReader reader(data_dir, INGREDIENT_FILE);
    LanguageLists lists = empty_lists();
    // The reference stays good through the whole read because no language is added to the lists
    // after empty_lists.
    NameList &dutch = *lists.find(u"NL"_s);
    reader.read_children(u"ingredient", [&] {
        const QString name = reader.attribute(u"name"_s);
        const QString language = reader.attribute(u"lang"_s);
        // The comparison is exact, so an ingredient marked "nl" is skipped like one of another
        // language.
        if (name.isEmpty() || !(language.isEmpty() || language == u"NL")) {
            reader.xml().skipCurrentElement();
            return;
        }
        dutch.append(name);
        reader.read_translations(lists, [] { return false; });
    });
    return lists;
}

std::vector<ConversionEntry> read_conversion_entries(const QString &data_dir)
{
    DataFileReader reader(data_dir, CONVERSION_FILE);
    std::vector<ConversionEntry> entries;
    reader.read_children(u"ingredient", [&] {
        // An ingredient without a conversion keeps the factor 1.0. One without a name is still
        // walked to its end, but adds no entry.
        ConversionEntry entry{reader.attribute(u"name"_s), 1.0};
        bool seen_conversion = false;
        while (reader.xml().readNextStartElement()) {
            if (reader.xml().name() == u"conversion" && !seen_conversion && !entry.name.isEmpty()) {
                // Set before the factor is examined, so a second conversion cannot stand in for a
                // first one that is missing its factor or does not read as a number. The entry's
                // 1.0 is then never seen by a caller, as the stored fault makes read_children
                // throw.
                seen_conversion = true;
                const auto attributes = reader.xml().attributes();
                if (!attributes.hasAttribute(u"factor"_s)) {
                    reader.fault(
                        u"the <conversion> of \"%1\" at line %2 has no factor"_s.arg(entry.name).arg(reader.line()));
                } else if (const auto factor = read_data_number(attributes.value(u"factor"_s))) {
                    entry.factor = *factor;
                } else {
                    reader.fault(u"the <conversion> of \"%1\" at line %2 has a factor that is not a number: \"%3\""_s
                                     .arg(entry.name)
                                     .arg(reader.line())
                                     .arg(attributes.value(u"factor"_s)));
                }
            }
            reader.xml().skipCurrentElement();
        }
        // Entries stay in file order, and a name that occurs twice gives two of them.
        if (!entry.name.isEmpty())
            entries.push_back(std::move(entry));
    });
    return entries;
}

std::pair<Recipes, LanguageLists> load_recipes(const QString &data_dir)
{
    DataFileReader reader(data_dir, RECIPE_FILE);
    Recipes recipes;
    LanguageLists names = empty_lists();
    NameList &dutch = *names.find(u"NL"_s);
    reader.read_children(u"recipe", [&] {
        const QString recipe_name = reader.attribute(u"name"_s);
        if (recipe_name.isEmpty()) {
            reader.xml().skipCurrentElement();
            return;
        }
        // Every named recipe adds a name, even a repeated one, while the table below is replaced.
        // Two recipes called the same thus give two NL names and one table.
        dutch.append(recipe_name);
        RecipeTable table;
        // The callback claims the ingredients elements and leaves others to be skipped. Should a
        // recipe have several, they all fill the same table.
        reader.read_translations(names, [&] {
            if (reader.xml().name() != u"ingredients")
                return false;
            while (reader.xml().readNextStartElement()) {
                if (reader.xml().name() != u"ingredient") {
                    reader.xml().skipCurrentElement();
                    continue;
                }
                const auto attributes = reader.xml().attributes();
                const QString name = attributes.value(u"name"_s).toString();
                const QString amount_text = attributes.value(u"amount"_s).toString();
                const auto amount = read_data_number(amount_text);
                if (name.isEmpty()) {
                    reader.fault(u"an <ingredient> of recipe \"%1\" at line %2 has no name"_s.arg(recipe_name)
                                     .arg(reader.line()));
                } else if (!attributes.hasAttribute(u"amount"_s)) {
                    // A missing amount is tested before an unreadable one so that it gets its own
                    // message. The arguments go in through a single arg() call, so a "%2" inside a
                    // name is not taken for a marker.
                    reader.fault(u"the <ingredient> \"%1\" of recipe \"%2\" at line %3 has no amount"_s.arg(
                        name, recipe_name, QString::number(reader.line())));
                } else if (!amount) {
                    reader.fault(
                        u"the <ingredient> \"%1\" of recipe \"%2\" at line %3 has an amount that is not a number: \"%4\""_s
                            .arg(name, recipe_name, QString::number(reader.line()), amount_text));
                } else {
                    // An ingredient listed twice in one recipe keeps its last amount: 100 and then
                    // 50 leaves 50, not 150.
                    table.insert_or_assign(name, *amount);
                }
                reader.xml().skipCurrentElement();
            }
            return true;
        });
        // A later recipe of the same name replaces the earlier one's table.
        recipes.insert_or_assign(recipe_name, std::move(table));
    });
    return {std::move(recipes), std::move(names)};
}

} // namespace corvalen
