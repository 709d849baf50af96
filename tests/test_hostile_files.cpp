// Data files built to hurt: each one ends in the English error box and exit
// status 1, or still gives the right catalogue, and neither hangs nor eats
// memory without bound. Time and peak memory are printed, never asserted.

#include "app/startup.h"
#include "catalogue/catalogue.h"
#include "catalogue/numbers.h"
#include "catalogue/translation_reader.h"
#include "formula/formula_file.h"
#include "support/app_fixture.h"
#include "support/fifo_watchdog.h"
#include "support/scripted_desktop.h"
#include "ui/ingredient_app.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvalen;
using namespace Qt::StringLiterals;
using corvalen::testing::FifoWatchdog;

namespace {

// The path comes from a compile definition, which must expand to a string literal for
// QStringLiteral to take it. Tests read this directory or copy from it, and write only to
// temporary ones.
const QString SHIPPED_DATA = QStringLiteral(CORVALEN_SOURCE_DATA_DIR);
// Typed qint64 on purpose: products such as 64 * MEGABYTE are streamed into a qint64 test column
// and stored in Piece::repeat, and QTest checks a column's type exactly.
constexpr qint64 MEGABYTE = 1024 * 1024;
// Nesting depth for the deep documents. A reader that recursed once per level would need this many
// stack frames at once.
constexpr int DEEP = 100'000;
// A message box takes seconds to lay out a text of a million characters.
constexpr qsizetype LONGEST_MESSAGE = 1100;

// Each value picks a branch of prepare(). The file it goes into is chosen separately by the data
// row, and several kinds only fit one file: DeepUnderRoot, for instance, looks for "</recipes>"
// and stops the whole run if the named file lacks it.
enum class Hostile {
    EntityBomb,
    InvalidUtf8,
    NulByte,
    Directory,
    Fifo,
    SymlinkLoop,
    DeepAndUnclosed,
    HugeFactor,
    HugeWhiteSpace,
    DeepUnderRoot,
    DeepInsideTranslation,
    ExternalEntity,
    FlatEntitiesInText,
    FlatEntitiesInAttribute,
    ManyAttributes,
    InvalidGb18030,
    Utf32BeyondUnicode,
    Utf32Surrogate,
    Big5CutInACharacter,
};

// The bytes are returned undecoded, so pieces cut from them can be written back exactly. A file
// that can't be read ends the whole test program through qFatal, not just the current case, since
// no later case could mean anything without it.
QByteArray shipped(const QString &name)
{
    QFile file(SHIPPED_DATA + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the shipped %s", qPrintable(name));
    return file.readAll();
}

// One piece of a generated file, written `repeat` times.
struct Piece {
    // Raw bytes, not text: some pieces hold sequences that are invalid in their encoding and must
    // reach the disk unchanged.
    QByteArray bytes;
    // Zero is allowed and writes nothing, which the memory test uses for its row without blanks.
    qint64 repeat = 1;
};

// Streams the pieces to disk, so the test itself never holds a large file.
void write_pieces(const QString &path, const std::vector<Piece> &pieces)
{
    // Truncate lets a path be written again from scratch. The file is closed, and its buffer
    // flushed, when this function returns, so callers may open the path at once.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    for (const Piece &piece : pieces) {
        // Repeats are grouped into blocks of about 1 MB. For " \n\t" repeated 34,952,533 times, a
        // block holds 1,048,576 / 3 = 349,525 repeats, so 100 full blocks are written and then a
        // rest of 33. The inner max() avoids a division by zero for an empty piece, the outer one
        // keeps at least one repeat per block when the piece itself exceeds 1 MB.
        const qint64 per_block = std::max<qint64>(1, MEGABYTE / std::max<qint64>(1, piece.bytes.size()));
        const QByteArray block = piece.bytes.repeated(std::min(per_block, piece.repeat));
        qint64 left = piece.repeat;
        while (left > 0) {
            const qint64 now = std::min(per_block, left);
            // The prepared block is only right for a full round; the shorter last round, or the
            // only round of a small piece, builds its own bytes.
            const QByteArray bytes = now == per_block ? block : piece.bytes.repeated(now);
            if (file.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(path));
            left -= now;
        }
    }
}

// The shipped file cut before the first occurrence of `marker`.
std::pair<QByteArray, QByteArray> split_before(const QString &name, const QByteArray &marker)
{
    // The marker stays at the start of the second part, so the two parts joined give the shipped
    // file again and whatever a caller writes between them lands just before the marker. A marker
    // that isn't found ends the run, because a file without the intended change would make the
    // test pass or fail for the wrong reason.
    const QByteArray content = shipped(name);
    const qsizetype at = content.indexOf(marker);
    if (at < 0)
        qFatal("%s has no %s", qPrintable(name), marker.constData());
    return {content.left(at), content.mid(at)};
}

// Nine levels of entities, each ten of the one below: 5 * 10^9 characters.
QByteArray entity_bomb()
{
    // The document on disk stays under 1 KB; the size comes only from expansion. e0 is 5
    // characters, e1 holds ten references to e0 and so 50, e2 500, and so on up to e9, which the
    // single name attribute refers to.
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE ingredients [\n<!ENTITY e0 \"bread\">\n";
    for (int level = 1; level < 10; ++level) {
        doc += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int k = 0; k < 10; ++k)
            doc += "&e" + QByteArray::number(level - 1) + ';';
        doc += "\">\n";
    }
    return doc + "]>\n<ingredients><ingredient name=\"&e9;\"/></ingredients>\n";
}

// An ingredient file in UTF-32LE whose first name holds this code point.
QByteArray utf32_with_code_point(char32_t code_point)
{
    // The head is 31 characters long, so the bad code point stands at column 31 counted from zero,
    // the column the expected messages give. Lengthening the head means changing those rows too.
    const QByteArray head = "<ingredients><ingredient name=\"";
    const QByteArray tail = "\"/></ingredients>\n";
    QByteArray bytes;
    // Writes one code point as four bytes, lowest first: 0xD800 becomes 00 D8 00 00 and 0x110000
    // becomes 00 00 11 00. No check is made on the value, since the callers want ones that no
    // valid text can hold.
    auto append = [&](char32_t c) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((c >> shift) & 0xff));
    };
    // There is neither a byte order mark nor an XML declaration, so the encoding can only be told
    // from the zero bytes around the first "<".
    for (const char c : head)
        append(char32_t(c));
    append(code_point);
    for (const char c : tail)
        append(char32_t(c));
    return bytes;
}

// Puts the hostile file (or thing) at `name` in `dir`, beside shipped copies
// of the other two files.
void prepare(const QString &dir, Hostile kind, const QString &name)
{
    // The directory must not hold these files yet, as QFile::copy does not overwrite. The file
    // called `name` is left out so that its path is free for mkdir, mkfifo or a link below.
    for (const QString &file : {u"Corvalen1.xml"_s, u"Corvalen2.xml"_s, u"Corvalen3.xml"_s}) {
        if (file != name)
            QFile::copy(SHIPPED_DATA + u'/' + file, dir + u'/' + file);
    }
    const QString path = dir + u'/' + name;
    // mkfifo takes a path in the file system's encoding, not a QString.
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Hostile::EntityBomb:
        write_pieces(path, {{entity_bomb()}});
        break;
    case Hostile::InvalidUtf8:
        // 0xFF and 0xFE occur nowhere in valid UTF-8, and without a declaration an XML file is
        // read as UTF-8.
        write_pieces(path, {{"<recipes><recipe name=\"Pain \xff\xfe blanc\"/></recipes>\n"}});
        break;
    case Hostile::NulByte: {
        // The size is passed explicitly because a QByteArray built from a plain C string would end
        // at the embedded NUL. The subtracted 1 drops the literal's own terminator, which would
        // otherwise be a second NUL at the end of the file.
        static constexpr char with_nul[] = "<conversions><ingredient name=\"Melk\0 (ml)\"/></conversions>\n";
        write_pieces(path, {{QByteArray(with_nul, sizeof with_nul - 1)}});
        break;
    }
    case Hostile::Directory:
        if (!QDir(dir).mkdir(name))
            qFatal("mkdir failed");
        break;
    case Hostile::Fifo:
        if (::mkfifo(native.constData(), 0600) != 0)
            qFatal("mkfifo failed");
        break;
    case Hostile::SymlinkLoop:
        // QFile::link takes the target first and the link's name second. Both targets are
        // relative, so each resolves in `dir`: Corvalen3.xml leads to Corvalen3.xml.other, which
        // leads back to Corvalen3.xml. Opening either one fails in the system call.
        if (!QFile::link(name + u".other"_s, path) || !QFile::link(name, path + u".other"_s))
            qFatal("symlink failed");
        break;
    case Hostile::DeepAndUnclosed:
        // Nothing is closed, not even the root, so the parser can only find the error after it has
        // gone down all the levels and met the end of the file.
        write_pieces(path, {{"<ingredients>"}, {"<ingredient name=\"Bloem (g)\">", DEEP}});
        break;
    case Hostile::HugeFactor:
        // The factor is 104,857,600 digits of 1, far above the largest double of about 1.8e308.
        // The document is otherwise well-formed, so the refusal has to come from reading the
        // number and not from the XML.
        write_pieces(path,
            {{"<conversions><ingredient name=\"Melk (ml)\"><conversion factor=\""}, {"1", 100 * MEGABYTE},
                {"\"/></ingredient></conversions>\n"}});
        break;
    case Hostile::HugeWhiteSpace: {
        // The blanks go between the root's start tag and the first ingredient, where they carry no
        // data, so the catalogue must come out unchanged.
        const auto [head, tail] = split_before(name, "<ingredient ");
        write_pieces(path, {{head}, {" \n\t", 100 * MEGABYTE / 3}, {tail}});
        break;
    }
    case Hostile::DeepUnderRoot: {
        // Recipes deeper than the root's children are not read.
        const auto [head, tail] = split_before(name, "</recipes>");
        // Every level is closed again, so the file stays well-formed and the added recipes must
        // simply leave no trace in the result. The <nest> element puts the first of them one level
        // below the root's children.
        write_pieces(
            path, {{head}, {"<nest>"}, {"<recipe name=\"Deep\">", DEEP}, {"</recipe>", DEEP}, {"</nest>"}, {tail}});
        break;
    }
    case Hostile::DeepInsideTranslation: {
        // A name is the text before the translation's first child element.
        const auto [head, tail] = split_before(name, "</translation>");
        // The elements go at the end of the first translation, after its text, so the name read is
        // still the shipped one.
        write_pieces(path, {{head}, {"<b>", DEEP}, {"</b>", DEEP}, {tail}});
        break;
    }
    case Hostile::FlatEntitiesInText:
    case Hostile::FlatEntitiesInAttribute: {
        // One entity of 4,000 characters, 200,000 references in a row (596 KB):
        // each reference is within any per-entity limit, the sum is 800 million.
        const QByteArray doctype = "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, 'x') + "\">]>\n";
        // The references are put at the end of the first translation's text, or inside the first
        // attribute value that ends a self-closing tag. The two go through different parts of an
        // XML parser, hence one kind for each.
        const auto [head, tail] = split_before(name, kind == Hostile::FlatEntitiesInText ? "</translation>" : "\"/>");
        // A DOCTYPE may stand only between the XML declaration and the root element, so the head
        // is cut again just before the root's start tag.
        const qsizetype body = head.indexOf(kind == Hostile::FlatEntitiesInText ? "<ingredients>" : "<recipes>");
        write_pieces(path, {{head.left(body)}, {doctype}, {head.mid(body)}, {"&e;", 200'000}, {tail}});
        break;
    }
    case Hostile::ManyAttributes: {
        // 200,000 attributes on one ingredient (2.4 MB); the reader needs two.
        const auto [head, tail] = split_before(name, "<ingredient ");
        QByteArray attributes;
        // The names are all different, a0 to a199999, because XML forbids a repeated attribute on
        // one element and the file would be refused for that instead.
        for (int i = 0; i < 200'000; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        // The tail begins with "<ingredient ", whose first 11 characters are replaced by the new
        // start of the tag. What is left begins with the blank before the shipped attributes, so
        // those follow the generated ones and the element keeps its real name.
        write_pieces(path, {{head}, {"<ingredient"}, {attributes}, {tail.mid(qsizetype(std::strlen("<ingredient")))}});
        break;
    }
    case Hostile::InvalidGb18030:
        // 0x81 opens a two- or four-byte character; a blank cannot follow it.
        write_pieces(path,
            {{"<?xml version=\"1.0\" encoding=\"GB18030\"?>\n<ingredients><ingredient name=\"\x81 "
              "\"/></ingredients>\n"}});
        break;
    case Hostile::Utf32BeyondUnicode:
        write_pieces(path, {{utf32_with_code_point(0x110000)}});
        break;
    case Hostile::Utf32Surrogate:
        write_pieces(path, {{utf32_with_code_point(0xd800)}});
        break;
    case Hostile::Big5CutInACharacter:
        // 0xA4 opens a two-byte character, and the file ends there.
        write_pieces(path,
            {{"<?xml version=\"1.0\" encoding=\"Big5\"?>\n<ingredients>\n"
              "<ingredient name=\"Bloem (g)\"/>\n</ingredients>\n<!-- einde \xa4"}});
        break;
    case Hostile::ExternalEntity: {
        // The reader must not pull another file's content into a name.
        const auto [head, tail] = split_before(name, "</translation>");
        const qsizetype body = head.indexOf("<ingredients>");
        // The reference is added to the first translation, so the content of the external file
        // would show up as part of an ingredient's name, and the comparison with the shipped
        // catalogue would fail. A result equal to the shipped one means the reference added
        // nothing.
        write_pieces(path,
            {{head.left(body)}, {"<!DOCTYPE ingredients [<!ENTITY secret SYSTEM \"/etc/passwd\">]>\n"},
                {head.mid(body)}, {"&secret;"}, {tail}});
        break;
    }
    }
}

// Linux gives ru_maxrss in kilobytes. It is the highest value over the life of the process and
// never falls, so a case that needs less than an earlier one shows no rise at all.
long peak_rss_mb()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Prints how long a case took and the process's peak memory after it.
class Cost {
public:
    // The figures are printed when the object goes out of scope, so tests put it in a block of its
    // own around just the work to be measured. The peak is taken at the start as well, because
    // only the difference says anything about this case.
    Cost() : rss_before_(peak_rss_mb()) { timer_.start(); }
    ~Cost()
    {
        const char *tag = QTest::currentDataTag();
        // The data tag is null in a test without rows, and the function's name is printed instead.
        qInfo("%s: %.2f s, peak RSS %ld MB (%ld MB before)", tag && *tag ? tag : QTest::currentTestFunction(),
            static_cast<double>(timer_.nsecsElapsed()) / 1e9, peak_rss_mb(), rss_before_);
    }
    // A copy would print a second line for the same case.
    Cost(const Cost &) = delete;
    Cost &operator=(const Cost &) = delete;

private:
    QElapsedTimer timer_;
    long rss_before_;
};

// How a catalogue build in a child process under an address-space limit
// ended: "built", the DataFileError's text, or the signal that ended it.
QString build_under_memory_limit(const QString &dir, qint64 extra_bytes)
{
    // The limit is set in a child because the test process has to go on afterwards with its memory
    // unrestricted. The child reports only through its exit status: 0 for a catalogue, 1 for the
    // expected memory error, 2 for another error text, 3 for a failed setup and 4 for an error
    // that names another file.
    const pid_t child = ::fork();
    if (child < 0)
        return u"fork failed"_s;
    if (child == 0) {
        // The limit counts from what the process maps already.
        rlimit limit{};
        QFile status(u"/proc/self/statm"_s);
        if (!status.open(QIODevice::ReadOnly))
            ::_exit(3);
        // The first figure in statm is the total mapped size in pages. With 4096-byte pages,
        // 50,000 of them are 204,800,000 bytes, and the limit becomes that plus extra_bytes.
        // Memory freed before the fork but still mapped can be used again without counting, so the
        // child may really have somewhat more room than extra_bytes.
        const qint64 pages = status.readAll().split(' ').value(0).toLongLong();
        limit.rlim_cur = limit.rlim_max = rlim_t(pages * ::sysconf(_SC_PAGESIZE) + extra_bytes);
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(3);
        int code = 0;
        try {
            build_catalogue(dir);
        } catch (const DataFileError &failure) {
            // The file is checked after the text and overrides it: the right message for the wrong
            // file gives 4, not 1.
            code = failure.error == u"not enough memory to read the file"_s ? 1 : 2;
            if (failure.file != u"Corvalen1.xml"_s)
                code = 4;
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The exit status only has a meaning after a normal exit, so a signal is looked for first. An
    // abort in the child comes out as "signal 6", which matches no expected outcome and names the
    // cause in the failure.
    if (WIFSIGNALED(status))
        return u"signal %1"_s.arg(WTERMSIG(status));
    switch (WEXITSTATUS(status)) {
    case 0:
        return u"built"_s;
    case 1:
        return u"not enough memory to read the file"_s;
    case 2:
        return u"another error"_s;
    case 4:
        return u"an error of another file"_s;
    default:
        return u"the child could not set its limit"_s;
    }
}

} // namespace

// Lets a Hostile value travel through the QVariant-based test columns. The macro has to stand at
// global scope, outside the namespace that holds the enum.
Q_DECLARE_METATYPE(Hostile)

class TestHostileFiles : public QObject, protected testing::AppFixture {
    Q_OBJECT

    // The main window on the shipped catalogue, in French, with the formula
    // window open and a dough of 500 g flour and 325 ml water in the grid.
    void start_formula_desk()
    {
        // The ingredient lists of all languages run in parallel, so a name is found by the
        // position of its Dutch key. This keeps the French names out of the test, but both keys
        // must exist in the shipped file, since a failed indexOf gives -1.
        start(build_catalogue(SHIPPED_DATA));
        const NameList &keys = *catalogue_.INGREDIENTS.find(KEY_LANGUAGE);
        const NameList &names = app_->get_ingredients();
        amount(names[keys.indexOf(u"Bloem (g)"_s)])->setText(u"500"_s);
        amount(names[keys.indexOf(u"Water (ml)"_s)])->setText(u"325"_s);
        desk_->open_formula_window();
        QCoreApplication::processEvents();
    }
    QWidget *formula_window() const { return find(u"formula_window"_s); }
    QStringList grid_amounts() const
    {
        // Each entry joins the field's name and its text, so a comparison of two lists also
        // notices a figure that has moved to another row.
        QStringList texts;
        for (QLineEdit *field : root_->findChildren<QLineEdit *>()) {
            if (field->objectName().startsWith(u"amount:"_s))
                texts << field->objectName() + u'=' + field->text();
        }
        return texts;
    }

private Q_SLOTS:
    // Whatever the window saves opens again: a text longer than a file
    // carries is refused before the file dialog, in words that name its
    // field; at the longest a file carries it is saved and opens again.
    void a_text_longer_than_a_file_carries_is_not_saved_data()
    {
        // Every row is one field that a formula file carries; a new text field in the window that
        // is saved to the file belongs here too.
        QTest::addColumn<QString>("field"); // its object name
        QTest::addColumn<QString>("label"); // as the message names it
        QTest::newRow("formula name") << u"formula_name_entry"_s << u"Nom de la formule"_s;
        QTest::newRow("free row name") << extraname_object_name(u"extra 1"_s) << u"Nom d'une ligne libre"_s;
        QTest::newRow("pieces") << u"pieces_entry"_s << u"Nombre de pièces"_s;
        QTest::newRow("piece weight") << u"piece_weight_entry"_s << u"Poids par pièce (g)"_s;
        QTest::newRow("bake loss") << u"bake_loss_entry"_s << u"Perte à la cuisson (%)"_s;
        QTest::newRow("dividing loss") << u"dividing_loss_entry"_s << u"Perte à la division et au façonnage (%)"_s;
        QTest::newRow("pre-ferment share") << u"share_entry"_s << u"Farine préfermentée (% de la farine totale)"_s;
        QTest::newRow("pre-ferment hydration") << u"preferment_hydration_entry"_s << u"Hydratation du préferment (%)"_s;
        QTest::newRow("seed") << u"seed_entry"_s << u"Levure (% de la farine du préferment)"_s;
        QTest::newRow("desired temperature")
            << u"desired_temperature_entry"_s << u"Température de pâte souhaitée (°C)"_s;
        QTest::newRow("flour temperature") << u"flour_temperature_entry"_s << u"Température de la farine (°C)"_s;
        QTest::newRow("room temperature") << u"room_temperature_entry"_s << u"Température du fournil (°C)"_s;
        QTest::newRow("pre-ferment temperature")
            << u"preferment_temperature_entry"_s << u"Température du préferment (°C)"_s;
        QTest::newRow("friction") << u"friction_entry"_s << u"Échauffement au pétrissage (°C)"_s;
        QTest::newRow("tap water") << u"tap_temperature_entry"_s << u"Température de l'eau du robinet (°C)"_s;
        QTest::newRow("mixer capacity") << u"mixer_capacity_entry"_s << u"Capacité du pétrin (kg de pâte)"_s;
    }
    void a_text_longer_than_a_file_carries_is_not_saved()
    {
        QFETCH(QString, field);
        QFETCH(QString, label);
        start_formula_desk();
        amount(u"extra 1"_s)->setText(u"50"_s);
        auto *entry = find<QLineEdit>(field);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"long.xml"_s);

        // Nines serve for both names and figures. The dialog has its answer ready, so an attempt
        // to save would leave a file behind: the three checks below want no dialog, the message
        // with the field's label, and an empty directory.
        entry->setText(QString(LONGEST_NAME + 1, u'9'));
        QCoreApplication::processEvents();
        desktop_.files = {path};
        button(u"save_formula_btn"_s)->click();
        QCOMPARE(desktop_.of_kind(u"save_file"_s).size(), 0);
        QCOMPARE(desktop_.of_kind(u"error"_s).value(0).text,
            u"« %1 » compte plus de 4096 caractères, plus qu'un fichier de formule n'en garde : raccourcissez-le."_s
                .arg(label));
        QVERIFY(QDir(dir.path()).isEmpty());

        // Exactly at the limit the same text must go through. In a figure field 4096 nines are far
        // beyond a double, so getting them back unchanged also shows that the file keeps the text
        // as typed and not a converted number.
        const QString longest(LONGEST_NAME, u'9');
        entry->setText(longest);
        QCoreApplication::processEvents();
        // Without this the error from the first round would still be in the list.
        desktop_.calls.clear();
        desktop_.files = {path};
        button(u"save_formula_btn"_s)->click();
        QCOMPARE(desktop_.of_kind(u"info"_s).value(0).text, u"Formule enregistrée :\n"_s + path);
        // The field is changed before opening, so that the long text found afterwards must have
        // come from the file.
        entry->setText(u"1"_s);
        desktop_.calls.clear();
        desktop_.files = {path};
        button(u"open_formula_btn"_s)->click();
        QCoreApplication::processEvents();
        QCOMPARE(desktop_.of_kind(u"error"_s).size(), 0);
        QCOMPARE(entry->text(), longest);
        stop();
    }

    // Figures no dough has, each in a small file: refused with the file's
    // name and what is wrong, and the grid stays as it was.
    void a_formula_file_with_figures_no_dough_has_is_refused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message"); // after the path
        // One message serves three rows: a share is counted against the flour, so water is out of
        // proportion both when its own figure is huge and when the flour's is next to nothing.
        const QString water
            = u"Eau (ml) ferait plus de 10000 % de la farine : aucune pâte ne contient autant d'un seul "
              "ingrédient."_s;
        QTest::newRow("water at 1e300 %") << u"water_1e300_percent.xml"_s << water;
        QTest::newRow("flour at 1e-300 %") << u"flour_1e-300_percent.xml"_s << water;
        // 4.9e-324 is the smallest positive double, the last step before the flour would be zero.
        QTest::newRow("flour at 4.9e-324 %") << u"flour_4.9e-324_percent.xml"_s << water;
        QTest::newRow("1e300 g to make")
            << u"make_1e300_grams.xml"_s
            << u"Cela fait plus de 10000 kg de pâte, plus qu'une boulangerie n'en pétrit en un jour."_s;
        QTest::newRow("1e-300 g of dough")
            << u"dough_1e-300_grams.xml"_s << u"Avec si peu de pâte, la farine tombe à 0 g : produisez-en davantage."_s;
        QTest::newRow("a starter of 1e308 % hydration")
            << u"starter_hydration_1e308.xml"_s
            << u"Un levain hydraté à plus de 1000 % est de l'eau avec une trace de farine, pas un levain."_s;
    }
    void a_formula_file_with_figures_no_dough_has_is_refused()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        start_formula_desk();
        // Taken before the file is opened, so that the comparison at the end proves a refused file
        // changes no amount, not even some of them.
        const QStringList before = grid_amounts();
        const QString path = QStringLiteral(CORVALEN_TEST_DATA_DIR) + u"/extreme_figures/"_s + file;
        // A missing file would also give an error box; this keeps a wrong path from being taken
        // for a matter of the figures.
        QVERIFY(QFile::exists(path));
        desktop_.files = {path};
        button(u"open_formula_btn"_s)->click();
        QCoreApplication::processEvents();
        QCOMPARE(desktop_.of_kind(u"error"_s).size(), 1);
        QCOMPARE(desktop_.of_kind(u"error"_s)[0].text, path + u'\n' + message);
        QCOMPARE(grid_amounts(), before);
        stop();
    }

    // A name from a file with a line break, a tab and a right-to-left
    // override shows none of them, and the file name offered holds none.
    void a_name_from_a_file_keeps_to_one_line()
    {
        start_formula_desk();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"name.xml"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The characters are written as references because an XML parser turns a literal line
        // break or tab in an attribute into a blank, while a reference delivers the character
        // itself. After U+202E the letters "lmx" would be displayed as "xml".
        file.write("<formula version=\"1\" name=\"x&#10;y&#9;z&#x202E;lmx\"><row key=\"Bloem (g)\" percent=\"100\"/>"
                   "</formula>");
        // Flushes the text to disk; the window reads the file while this object still exists.
        file.close();
        desktop_.files = {path};
        button(u"open_formula_btn"_s)->click();
        QCoreApplication::processEvents();
        QCOMPARE(desktop_.of_kind(u"error"_s).size(), 0);
        // Each of the three characters is replaced by U+FFFD rather than dropped, so the name
        // keeps its length and shows that something stood there.
        QCOMPARE(find<QLineEdit>(u"formula_name_entry"_s)->text(), u"x\uFFFDy\uFFFDz\uFFFDlmx"_s);
        button(u"save_formula_btn"_s)->click();
        const QString offered = QFileInfo(desktop_.of_kind(u"save_file"_s).value(0).text).fileName();
        QCOMPARE(offered, u"x\uFFFDy\uFFFDz\uFFFDlmx.xml"_s);
        stop();
    }

    void hostile_file_ends_in_the_english_error_box_data()
    {
        // `start` and `end` frame the message because the middle varies, for example in the line
        // and column of most parse errors. An empty `end` matches every message. "{path}" stands
        // for the file's full path, which is only known once the test has made its temporary
        // directory.
        QTest::addColumn<Hostile>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start"); // the message starts with it, after the path is filled in
        QTest::addColumn<QString>("end");

        const QString parse_error = u"Parse error: line "_s;
        QTest::newRow("entity expansion bomb")
            << Hostile::EntityBomb << u"Corvalen1.xml"_s << parse_error
            << u"limit on input amplification factor (from DTD and entities) breached"_s;
        QTest::newRow("4,000-character entity 200,000 times in a translation")
            << Hostile::FlatEntitiesInText << u"Corvalen1.xml"_s << parse_error
            << u"limit on input amplification factor (from DTD and entities) breached"_s;
        QTest::newRow("4,000-character entity 200,000 times in an amount")
            << Hostile::FlatEntitiesInAttribute << u"Corvalen2.xml"_s << parse_error
            << u"limit on input amplification factor (from DTD and entities) breached"_s;
        QTest::newRow("invalid UTF-8") << Hostile::InvalidUtf8 << u"Corvalen2.xml"_s << parse_error
                                       << u"not well-formed (invalid token)"_s;
        QTest::newRow("NUL byte") << Hostile::NulByte << u"Corvalen3.xml"_s << parse_error
                                  << u"not well-formed (invalid token)"_s;
        const QString bad_bytes = u"not well-formed (invalid token)"_s;
        // Columns count from zero: the second line has 31 characters before the 0x81 byte.
        QTest::newRow("invalid GB18030") << Hostile::InvalidGb18030 << u"Corvalen1.xml"_s
                                         << u"Parse error: line 2, column 31: "_s << bad_bytes;
        QTest::newRow("UTF-32 code point 0x110000")
            << Hostile::Utf32BeyondUnicode << u"Corvalen1.xml"_s << u"Parse error: line 1, column 31: "_s << bad_bytes;
        QTest::newRow("UTF-32 surrogate 0xD800")
            << Hostile::Utf32Surrogate << u"Corvalen1.xml"_s << u"Parse error: line 1, column 31: "_s << bad_bytes;
        QTest::newRow("Big5 file that ends in a lone lead byte on line 5")
            << Hostile::Big5CutInACharacter << u"Corvalen1.xml"_s << u"Parse error: line 5, column 11: "_s << bad_bytes;
        QTest::newRow("directory at the path")
            << Hostile::Directory << u"Corvalen1.xml"_s << u"{path} is a directory, not a file"_s << QString();
        QTest::newRow("FIFO at the path")
            << Hostile::Fifo << u"Corvalen2.xml"_s << u"{path} is not a regular file"_s << QString();
        QTest::newRow("symbolic link loop") << Hostile::SymlinkLoop << u"Corvalen3.xml"_s << u"Cannot open {path}: "_s
                                            << QString(); // the system's words follow
        QTest::newRow("100 000 levels deep, never closed")
            << Hostile::DeepAndUnclosed << u"Corvalen1.xml"_s << parse_error << u"no element found"_s;
        // The text quotes the factor's first and last digits. Together with the limit on the
        // message's length this requires the 100 MB in between to be left out.
        QTest::newRow("100 MB factor, too large for a double")
            << Hostile::HugeFactor << u"Corvalen3.xml"_s
            << u"the <conversion> of \"Melk (ml)\" at line 1 has a factor that is not a number: \"111"_s << u"111\""_s;
    }

    void hostile_file_ends_in_the_english_error_box()
    {
        QFETCH(Hostile, kind);
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        prepare(dir.path(), kind, name);
        const QString path = dir.filePath(name);
        // The box always opens with the bare file name; only the part after it may hold the full
        // path.
        start = u"Error loading "_s + name + u": "_s + start.replace(u"{path}"_s, path);

        testing::ScriptedDesktop desktop;
        // Neither success nor the expected failure, so it can't be taken for a result of the run.
        int status = -1;
        {
            // Opening a FIFO for reading blocks until a writer comes, which would hang the test.
            // The watchdog has to exist before the run starts, and is made only for the FIFO row.
            std::optional<FifoWatchdog> watchdog;
            if (kind == Hostile::Fifo)
                watchdog.emplace(path);
            const Cost cost;
            status = run_corvalen(desktop, dir.path());
            QVERIFY2(!watchdog || !watchdog->fired(), "the reader blocked on the FIFO");
        }
        QCOMPARE(status, 1);
        // Exactly one call is allowed: no second box and no other dialog on the way out.
        QCOMPARE(desktop.calls.size(), 1);
        QCOMPARE(desktop.calls[0].kind, u"error"_s);
        QCOMPARE(desktop.calls[0].title, u"Error"_s);
        const QString &message = desktop.calls[0].text;
        // Checked before the wording, and the failures below print 300 characters at most, so that
        // an overlong message can't flood the log.
        QVERIFY2(message.size() <= LONGEST_MESSAGE, qPrintable(u"%1 characters"_s.arg(message.size())));
        QVERIFY2(message.startsWith(start), qPrintable(message.left(300)));
        QVERIFY2(message.endsWith(end), qPrintable(message.right(300)));
        // The run must end without leaving a window behind.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void hostile_file_still_gives_the_shipped_catalogue_data()
    {
        QTest::addColumn<Hostile>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("100 MB of white space between ingredients") << Hostile::HugeWhiteSpace << u"Corvalen1.xml"_s;
        QTest::newRow("recipes nested 100 000 levels under the root") << Hostile::DeepUnderRoot << u"Corvalen2.xml"_s;
        QTest::newRow("100 000 levels inside a translation") << Hostile::DeepInsideTranslation << u"Corvalen1.xml"_s;
        QTest::newRow("external entity in a translation") << Hostile::ExternalEntity << u"Corvalen1.xml"_s;
        QTest::newRow("200,000 attributes on one ingredient") << Hostile::ManyAttributes << u"Corvalen1.xml"_s;
    }

    void hostile_file_still_gives_the_shipped_catalogue()
    {
        QFETCH(Hostile, kind);
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        prepare(dir.path(), kind, name);

        Catalogue catalogue;
        {
            // The measured block covers the hostile file alone; the shipped catalogue to compare
            // with is built after the cost has been printed.
            const Cost cost;
            catalogue = build_catalogue(dir.path());
            check_catalogue_for_grid(catalogue);
        }
        // Built afresh from the shipped files, so the test needs no change when the shipped data
        // does. All parts are compared, because a fault in one file could also show up in the maps
        // derived from it.
        const Catalogue expected = build_catalogue(SHIPPED_DATA);
        QCOMPARE(catalogue.INGREDIENTS, expected.INGREDIENTS);
        QVERIFY(catalogue.INGREDIENT_MAPS == expected.INGREDIENT_MAPS);
        QVERIFY(catalogue.CONVERSIONS == expected.CONVERSIONS);
        QVERIFY(catalogue.RECIPES == expected.RECIPES);
        QCOMPARE(catalogue.RECIPE_NAMES, expected.RECIPE_NAMES);
        QVERIFY(catalogue.RECIPE_MAPS == expected.RECIPE_MAPS);
    }

    // A factor or amount with millions of digits still reads by its value:
    // too large does not read, too small is zero.
    void numbers_with_millions_of_digits_read_by_their_value_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        // The exponent alone misleads in two of the rows. In the second, the 1 is the 2,000,001st
        // decimal, so e1500000 still leaves 10^-500001, which reads as zero. In the fourth,
        // 10^2000000 times e-1500000 is 10^500000, too large in spite of the negative exponent.
        const QString zeros(2'000'000, u'0');
        QTest::newRow("10^12999999 as a fraction") << u"0."_s + zeros + u"1e15000000"_s << false;
        QTest::newRow("10^-500001 as a fraction") << u"0."_s + zeros + u"1e1500000"_s << true;
        QTest::newRow("10^-13000000 as a whole number") << u"1"_s + zeros + u"e-15000000"_s << true;
        QTest::newRow("10^500000 as a whole number") << u"1"_s + zeros + u"e-1500000"_s << false;
    }

    void numbers_with_millions_of_digits_read_by_their_value()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        const std::optional<double> value = read_data_number(text);
        // Whether there is a value is compared first; a mismatch ends the test there, so the value
        // is never taken from an empty optional.
        QCOMPARE(value.has_value(), reads);
        if (reads)
            QCOMPARE(*value, 0.0);
    }

    // Far more ingredients than anyone types (12 MB): every one is read, in
    // order, and the name maps pair them all.
    void ingredient_named_like_an_image_of_a_fifo_is_shown_as_text()
    {
        // Rich text would open the FIFO to read the image, and block there.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fifo = dir.filePath(u"picture"_s);
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString name = u"<img src=%1>"_s.arg(fifo);
        QByteArray ingredients = shipped(u"Corvalen1.xml"_s);
        const QByteArray farine = "<translation lang=\"FR\">Farine (g)</translation>";
        // replace() does nothing without a match, and the test would then pass without the special
        // name ever being in the file.
        QVERIFY(ingredients.contains(farine));
        // The angle brackets are escaped so that the XML reader sees text and not an element; the
        // name it delivers holds the real brackets again.
        ingredients.replace(
            farine, "<translation lang=\"FR\">&lt;img src=" + QFile::encodeName(fifo) + "&gt;</translation>");
        write_pieces(dir.filePath(u"Corvalen1.xml"_s), {{ingredients}});
        for (const QString &file : {u"Corvalen2.xml"_s, u"Corvalen3.xml"_s})
            write_pieces(dir.filePath(file), {{shipped(file)}});

        const Catalogue catalogue = build_catalogue(dir.path());
        // Makes sure the tag got through the catalogue whole, so that the check on the label below
        // is about the label.
        QCOMPARE(catalogue.INGREDIENTS.value(u"FR"_s).first(), name);
        testing::ScriptedDesktop desktop;
        auto *root = new QWidget;
        {
            // Must be in place before the window is built, as a label could start on its text from
            // then on.
            const FifoWatchdog watchdog(fifo);
            const Cost cost;
            auto *app = new IngredientApp(root, catalogue, desktop, AppOptions{.notice_duration_ms = 1});
            QCoreApplication::processEvents();
            QVERIFY2(!watchdog.fired(), "the main window opened the FIFO");
            // The label's text must still hold the tag as written, followed by the blank and
            // colon.
            QCOMPARE(app->labels.first()->text(), name + u" :"_s);
        }
        delete root;
    }

    // A build that runs out of memory ends in the ingredient file's error,
    // not in an abort; blanks between elements cost no memory.
    void memory_shortage_ends_in_an_error_data()
    {
        QTest::addColumn<int>("ingredients");
        QTest::addColumn<qint64>("blanks"); // before the first ingredient
        QTest::addColumn<QString>("outcome");
        // The cast is needed: a plain 0 is an int, and the column takes a qint64.
        QTest::newRow("300,000 ingredients in 16 MB")
            << 300'000 << qint64(0) << u"not enough memory to read the file"_s;
        QTest::newRow("64 MB of blanks between elements in 16 MB") << 0 << 64 * MEGABYTE << u"built"_s;
    }

    void memory_shortage_ends_in_an_error()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer maps far more than any limit here");
#endif
        QFETCH(int, ingredients);
        QFETCH(qint64, blanks);
        QFETCH(QString, outcome);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto [head, tail] = split_before(u"Corvalen1.xml"_s, "<ingredient ");
        // The additions go before the first shipped ingredient, and the shipped ones follow in the
        // tail, so the result is still a complete ingredient file.
        std::vector<Piece> pieces{{head}, {"\n", blanks}};
        // Ingredients are written in whole blocks of 1000, so the count in a row should be a
        // multiple of that: 1500 would give 2000.
        for (int i = 0; i < ingredients; i += 1000) {
            QByteArray block;
            for (int k = i; k < i + 1000; ++k) {
                const QByteArray n = QByteArray::number(k);
                block += "<ingredient name=\"Meel " + n + "\"><translations><translation lang=\"FR\">Farine " + n
                    + "</translation><translation lang=\"EN\">Flour " + n + "</translation></translations>"
                    + "<composition flour=\"1\"/></ingredient>\n";
            }
            pieces.push_back({block});
        }
        pieces.push_back({tail});
        write_pieces(dir.filePath(u"Corvalen1.xml"_s), pieces);
        for (const QString &file : {u"Corvalen2.xml"_s, u"Corvalen3.xml"_s})
            QFile::copy(SHIPPED_DATA + u'/' + file, dir.filePath(file));
        // The time includes the child's whole run, but the peak memory printed is the parent's, as
        // RUSAGE_SELF leaves children out.
        const Cost cost;
        QCOMPARE(build_under_memory_limit(dir.path(), 16 * MEGABYTE), outcome);
    }

    void many_ingredients_load_in_order()
    {
        constexpr int count = 30'000;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile::copy(SHIPPED_DATA + u"/Corvalen2.xml"_s, dir.filePath(u"Corvalen2.xml"_s));
        QFile::copy(SHIPPED_DATA + u"/Corvalen3.xml"_s, dir.filePath(u"Corvalen3.xml"_s));
        {
            // The block closes the file, and so flushes it, before the catalogue is built from it.
            QFile file(dir.filePath(u"Corvalen1.xml"_s));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ingredients>\n");
            QByteArray block;
            for (int i = 0; i < count; ++i) {
                const QByteArray n = QByteArray::number(i);
                block += "  <ingredient name=\"Meel nummer " + n + " (g)\">\n    <translations>\n";
                // Dutch has no translation here; its names come from the `name` attribute, as the
                // check for "Meel nummer 29999 (g)" shows.
                for (const char *language : {"FR", "EN", "DE", "ES", "IT"}) {
                    block += "      <translation lang=\"" + QByteArray(language) + "\">" + language + " ingredient " + n
                        + " (g)</translation>\n";
                }
                block += "    </translations>\n  </ingredient>\n";
                // Written out about once per megabyte, so that the text is never held in memory as
                // a whole.
                if (block.size() > MEGABYTE) {
                    file.write(block);
                    block.clear();
                }
            }
            file.write(block + "</ingredients>\n");
            qInfo("Corvalen1.xml: %lld MB", file.size() / MEGABYTE);
        }

        Catalogue catalogue;
        {
            const Cost cost;
            catalogue = build_catalogue(dir.path());
            check_catalogue_for_grid(catalogue);
        }
        // The full count in every language shows that none was dropped or merged; the first, last
        // and middle names checked after it show that the order and the pairing held.
        for (const QString &language : LANGUAGES)
            QCOMPARE(catalogue.INGREDIENTS.value(language).size(), count);
        QCOMPARE(catalogue.INGREDIENTS.value(u"NL"_s).constLast(), u"Meel nummer 29999 (g)"_s);
        QCOMPARE(catalogue.INGREDIENTS.value(u"IT"_s).constFirst(), u"IT ingredient 0 (g)"_s);
        // The maps are keyed by source and target language, here from German to French. An entry
        // from the middle would show lists that had slipped against each other, which the first
        // and last might not.
        QCOMPARE(catalogue.INGREDIENT_MAPS.value({u"DE"_s, u"FR"_s}).value(u"DE ingredient 12345 (g)"_s),
            u"FR ingredient 12345 (g)"_s);
        QCOMPARE(catalogue.RECIPES.size(), build_catalogue(SHIPPED_DATA).RECIPES.size());
    }
};

// Supplies main() with the application object that the window tests need. The generated moc file
// is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestHostileFiles)
#include "test_hostile_files.moc"
