/*
 * Reads and writes a day's plan as a small XML document in which the values are attributes and no
 * element holds text. Reading has two steps: read_plan_document turns the document into a Plan,
 * and read_plan_file then finds a dough for each line, so that either the whole plan stands or a
 * fault is returned. Writing checks the limits first, builds the document in memory and hands it
 * over in one call. Both directions use the same tables of attributes and words, so a field added
 * to a table is read, measured and written at once.
 */
#include "formula/plan_file.h"

#include "catalogue/atomic_write.h"
#include "catalogue/data_file_error.h"
#include "catalogue/translation_reader.h"
#include "catalogue/xml_file.h"
#include "catalogue/xml_handler.h"
#include "formula/formula_texts.h"
#include "formula/formula_xml.h"
#include "formula/plan_texts.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <new>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// Written into each plan and compared as a word on reading, so a plan with any other version is
// refused.
constexpr auto FORMAT_VERSION = "1";

// The first entry of a word table is also what word_of falls back on, so its place matters: here
// it is "none".
constexpr std::array<std::pair<const char *, Preferment>, 5> PREFERMENTS{{
    {"none", Preferment::None},
    {"levain", Preferment::Levain},
    {"poolish", Preferment::Poolish},
    {"biga", Preferment::Biga},
    {"pate-fermentee", Preferment::PateFermentee},
}};
constexpr std::array<std::pair<const char *, PieceWeight>, 2> PIECE_WEIGHTS{{
    {"baked", PieceWeight::Baked},
    {"dough", PieceWeight::Dough},
}};
constexpr std::array<std::pair<const char *, bool>, 2> YES_NO{{{"no", false}, {"yes", true}}};

// The way back from a value to its word. A value missing from the table is written as the first
// word, so a new value needs its entry here or it is lost on saving.
template <typename Value, std::size_t N>
const char *word_of(const std::array<std::pair<const char *, Value>, N> &words, Value value)
{
    for (const auto &[word, known] : words) {
        if (known == value)
            return word;
    }
    return words[0].first;
}

// Each element's text fields with their attributes: one list for reading
// and writing, so the two cannot drift apart.
template <typename Group> struct Field {
    // The attribute's name and the member it fills. The member is a pointer to member, so one
    // table serves any object of the group through group.*member.
    const char *attribute;
    QString Group::*member;
};

// Text fields only. keep_back is a yes or no and goes through YES_NO beside this table; the piece
// weight and the preferment's kind are handled in the same way.
const std::array<Field<LevainInput>, 2> LEVAIN_FIELDS{{
    {"overage", &LevainInput::overage},
    {"mother-hydration", &LevainInput::mother_hydration},
}};
const std::array<Field<LevainStageInput>, 5> STAGE_FIELDS{{
    {"seed", &LevainStageInput::seed},
    {"flour", &LevainStageInput::flour},
    {"water", &LevainStageInput::water},
    {"hours", &LevainStageInput::hours},
    {"temperature", &LevainStageInput::temperature},
}};
// Recipe and formula are both written, one of them empty, which is why the reader looks for a
// filled value and not for the attribute. The soaker has no entry: it is taken from the formula
// file at each reading.
const std::array<Field<PlanLine>, 6> LINE_FIELDS{{
    {"recipe", &PlanLine::recipe_key},
    {"formula", &PlanLine::formula_path},
    {"dividing-loss", &PlanLine::dividing_loss},
    {"mixer", &PlanLine::mixer},
    {"capacity", &PlanLine::mixer_capacity},
    {"oven", &PlanLine::oven_time},
}};
const std::array<Field<PlanProduct>, 4> PRODUCT_FIELDS{{
    {"name", &PlanProduct::name},
    {"pieces", &PlanProduct::pieces},
    {"piece-weight", &PlanProduct::piece_weight},
    {"bake-loss", &PlanProduct::bake_loss},
}};
const std::array<Field<PrefermentInput>, 3> PREFERMENT_FIELDS{{
    {"share", &PrefermentInput::share},
    {"hydration", &PrefermentInput::hydration},
    {"seed", &PrefermentInput::seed},
}};
const std::array<Field<TemperatureInput>, 6> TEMPERATURE_FIELDS{{
    {"desired", &TemperatureInput::desired},
    {"flour", &TemperatureInput::flour},
    {"room", &TemperatureInput::room},
    {"preferment", &TemperatureInput::preferment},
    {"friction", &TemperatureInput::friction},
    {"tap", &TemperatureInput::tap},
}};
const std::array<Field<StageTimes>, 7> TIMES_FIELDS{{
    {"mixing", &StageTimes::mixing},
    {"bulk", &StageTimes::bulk},
    {"dividing", &StageTimes::dividing},
    {"shaping", &StageTimes::shaping},
    {"proof", &StageTimes::proof},
    {"bake", &StageTimes::bake},
    {"preferment", &StageTimes::preferment},
}};

// ---- Reading

class PlanReader : public XmlHandler {
public:
    // The file is kept by reference for its line numbers and must outlive the reader.
    explicit PlanReader(XmlFile &file) : file_(file) { }

    // Depth 1 is the root, depth 2 the levain or a dough, depth 3 their parts. The two flags tell
    // a part which parent it stands in, so a stage inside a dough is not taken for a levain stage.
    // Elements with other names below the root are passed over without a fault.
    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        saw_element_ = true;
        if (depth == 1) {
            read_root(name, attributes);
        } else if (depth == 2) {
            in_levain_ = is_named(name, "levain");
            in_dough_ = is_named(name, "dough");
            if (in_levain_)
                read_levain(attributes);
            else if (in_dough_)
                read_dough(attributes);
        } else if (depth == 3 && in_levain_ && is_named(name, "stage")) {
            read_stage(attributes);
        } else if (depth == 3 && in_dough_) {
            read_dough_part(name, attributes);
        }
    }
    void end_element(int depth) override
    {
        // Leaving a depth 2 element clears both flags, so no part can be added to a parent that
        // has ended.
        if (depth == 2)
            in_levain_ = in_dough_ = false;
    }
    void characters(std::string_view) override { }

    [[nodiscard]] bool saw_element() const { return saw_element_; }
    const std::optional<FormulaFault> &fault() const { return fault_; }
    // Moves the plan out, so it is meant to be called once, when the walk is over.
    Plan take() { return std::move(plan_); }

private:
    // Remembers the first fault; the rest is still walked, so a document
    // that is not well-formed is reported as such.
    void fault(const QString &key, const QString &detail = {})
    {
        if (!fault_)
            fault_ = FormulaFault{key, detail};
    }
    [[nodiscard]] QString line() const { return QString::number(file_.line()); }

    template <typename Group, std::size_t N>
    void read_fields(const XmlAttributes &attributes, const std::array<Field<Group>, N> &fields, Group &group)
    {
        for (const auto &[attribute, member] : fields) {
            const char *value = attributes.value(attribute);
            // A missing attribute leaves the member at its default and is no fault.
            if (!value)
                continue;
            const std::optional<QString> read = name_from_utf8(value);
            if (!read) {
                // The fault is remembered and the member left alone; the other fields are still
                // read.
                fault(u"file_long_text"_s, line());
                continue;
            }
            // too_long_text measures through the same function, so a text is counted on saving in
            // the form it would take here.
            group.*member = one_line_text(*read);
        }
    }

    template <typename Value, std::size_t N>
    void read_word(const XmlAttributes &attributes, const char *attribute,
        const std::array<std::pair<const char *, Value>, N> &words, Value &into)
    {
        const char *value = attributes.value(attribute);
        if (!value)
            return;
        for (const auto &[word, known] : words) {
            if (is_named(value, word)) {
                into = known;
                return;
            }
        }
        // An unknown word is a fault, not a default: kind="sponge" is reported with both the
        // attribute and its value, and the member is not changed.
        fault(
            u"file_value"_s, QString::fromUtf8(attribute) + u"=\""_s + quoted_content(QString::fromUtf8(value)) + u'"');
    }

    void read_root(const char *name, const XmlAttributes &attributes)
    {
        const char *version = attributes.value("version");
        // These two are thrown instead of being remembered by fault(), so the walk stops at the
        // root. A root without a version counts as no plan at all, while one with another version
        // is reported with that version.
        if (!is_named(name, "plan") || !version)
            throw NotThisFormat{{u"file_not_plan"_s, {}}};
        if (!is_named(version, FORMAT_VERSION))
            throw NotThisFormat{{u"file_plan_version"_s, quoted_content(QString::fromUtf8(version))}};
    }

    void read_levain(const XmlAttributes &attributes)
    {
        read_fields(attributes, LEVAIN_FIELDS, plan_.levain);
        read_word(attributes, "keep-back", YES_NO, plan_.levain.keep_back);
    }

    void read_stage(const XmlAttributes &attributes)
    {
        // Tested before adding, so a list never grows past its limit however long the document is.
        // Doughs and products are held to theirs in the same way.
        if (plan_.levain.stages.size() >= static_cast<std::size_t>(LARGEST_LEVAIN_STAGES)) {
            fault(u"file_plan_too_many"_s, line());
            return;
        }
        plan_.levain.stages.emplace_back();
        read_fields(attributes, STAGE_FIELDS, plan_.levain.stages.back());
    }

    void read_dough(const XmlAttributes &attributes)
    {
        if (plan_.lines.size() >= static_cast<std::size_t>(LARGEST_PLAN_LINES)) {
            fault(u"file_plan_too_many"_s, line());
            // Without this the parts of the dough left out would be read into the last dough that
            // was kept, since read_dough_part works on lines.back().
            in_dough_ = false;
            return;
        }
        PlanLine dough;
        read_fields(attributes, LINE_FIELDS, dough);
        // One dough, from one place.
        const bool recipe = !dough.recipe_key.trimmed().isEmpty();
        const bool formula = !dough.formula_path.trimmed().isEmpty();
        // Equal means both filled or both empty, and either is a fault; exactly one source passes.
        // A source of spaces alone counts as empty.
        if (recipe == formula)
            fault(u"file_plan_no_source"_s, line());
        // Added even after a fault, so that the parts that follow have a dough of their own to go
        // into.
        plan_.lines.push_back(std::move(dough));
    }

    void read_dough_part(const char *name, const XmlAttributes &attributes)
    {
        // There is a last line here because in_dough_ stays set only when read_dough has just
        // added one.
        PlanLine &dough = plan_.lines.back();
        if (is_named(name, "product")) {
            if (dough.products.size() >= static_cast<std::size_t>(LARGEST_PLAN_PRODUCTS)) {
                fault(u"file_plan_too_many"_s, line());
                return;
            }
            PlanProduct product;
            read_fields(attributes, PRODUCT_FIELDS, product);
            read_word(attributes, "weighed-as", PIECE_WEIGHTS, product.weighed_as);
            // Products are a list and each element adds one. The other parts are single groups of
            // the dough, filled in place.
            dough.products.push_back(std::move(product));
        } else if (is_named(name, "preferment")) {
            read_fields(attributes, PREFERMENT_FIELDS, dough.preferment);
            read_word(attributes, "kind", PREFERMENTS, dough.preferment.kind);
        } else if (is_named(name, "temperature")) {
            read_fields(attributes, TEMPERATURE_FIELDS, dough.temperature);
        } else if (is_named(name, "times")) {
            read_fields(attributes, TIMES_FIELDS, dough.times);
        }
    }

    XmlFile &file_;
    Plan plan_;
    std::optional<FormulaFault> fault_;
    bool saw_element_ = false;
    bool in_levain_ = false;
    bool in_dough_ = false;
};

// The result carries the fault alone, with no plan and no doughs.
PlanFileRead refused(FormulaFault fault)
{
    PlanFileRead read;
    read.fault = std::move(fault);
    return read;
}

// A line's formula file refused: the plan is refused with it, naming it.
PlanFileRead refused_formula(const QString &path, std::optional<FormulaFault> formula_fault)
{
    PlanFileRead read;
    // The key depends on whether the formula file had a fault of its own; without one, the file
    // was read but gave no dough. The test has to come before formula_fault is moved away below.
    read.fault = FormulaFault{formula_fault ? u"plan_formula_fault"_s : u"plan_formula_no_dough"_s, path};
    read.formula_path = path;
    read.formula_fault = std::move(formula_fault);
    return read;
}

// ---- Writing

class Writer {
public:
    // Leaves the tag unfinished so that attributes can follow. Each open needs either end_empty,
    // or end_open with a later close at the same depth. Two spaces go before the tag for each
    // depth, so depth 2 starts after four.
    void open(int depth, const char *element) { out_ += QString(2 * depth, u' ') + u'<' + QLatin1String(element); }
    void attribute(const char *name, QStringView value)
    {
        out_ += u' ' + QLatin1String(name) + u"=\""_s + attribute_text(value) + u'"';
    }
    template <typename Group, std::size_t N> void fields(const std::array<Field<Group>, N> &all, const Group &group)
    {
        for (const auto &[name, member] : all)
            attribute(name, group.*member);
    }
    void word(const char *name, const char *value) { attribute(name, QString::fromLatin1(value)); }
    void end_empty() { out_ += u"/>\n"_s; }
    void end_open() { out_ += u">\n"_s; }
    void close(int depth, const char *element)
    {
        out_ += QString(2 * depth, u' ') + u"</"_s + QLatin1String(element) + u">\n"_s;
    }
    // UTF-8, as the declaration at the top of the text says.
    [[nodiscard]] QByteArray bytes() const { return out_.toUtf8(); }

private:
    QString out_ = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s;
};

// The first text of the plan longer than a file keeps, if any.
const QString *too_long_text(const Plan &plan)
{
    // Pointers into the plan, in the order of the tables. The one returned is good only as long as
    // the plan it came from.
    std::vector<const QString *> texts;
    const auto add = [&texts](const auto &fields, const auto &group) {
        for (const auto &[attribute, member] : fields)
            texts.push_back(&(group.*member));
    };
    add(LEVAIN_FIELDS, plan.levain);
    for (const LevainStageInput &stage : plan.levain.stages)
        add(STAGE_FIELDS, stage);
    for (const PlanLine &line : plan.lines) {
        add(LINE_FIELDS, line);
        for (const PlanProduct &product : line.products)
            add(PRODUCT_FIELDS, product);
        add(PREFERMENT_FIELDS, line.preferment);
        add(TEMPERATURE_FIELDS, line.temperature);
        add(TIMES_FIELDS, line.times);
    }
    for (const QString *text : texts) {
        // A text of exactly LONGEST_NAME is still accepted.
        if (one_line_text(*text).size() > LONGEST_NAME)
            return text;
    }
    return nullptr;
}

// Every group is written even when its fields are empty. The product, preferment, temperature and
// times elements stand at depth 2 here, one more than the dough's own 1.
void write_line(Writer &writer, const PlanLine &line)
{
    writer.open(1, "dough");
    writer.fields(LINE_FIELDS, line);
    writer.end_open();
    for (const PlanProduct &product : line.products) {
        writer.open(2, "product");
        writer.fields(PRODUCT_FIELDS, product);
        writer.word("weighed-as", word_of(PIECE_WEIGHTS, product.weighed_as));
        writer.end_empty();
    }
    writer.open(2, "preferment");
    writer.word("kind", word_of(PREFERMENTS, line.preferment.kind));
    writer.fields(PREFERMENT_FIELDS, line.preferment);
    writer.end_empty();
    writer.open(2, "temperature");
    writer.fields(TEMPERATURE_FIELDS, line.temperature);
    writer.end_empty();
    writer.open(2, "times");
    writer.fields(TIMES_FIELDS, line.times);
    writer.end_empty();
    writer.close(1, "dough");
}

} // namespace

// Reads the document alone: no recipe or formula file is looked up, and the paths stay as the file
// has them.
PlanFileRead read_plan_document(const QString &path)
{
    PlanFileRead read;
    read.fault = read_own_document(
        path, LARGEST_PLAN_FILE, u"file_plan_too_large"_s, [](XmlFile &file) { return PlanReader(file); },
        [&read](PlanReader &reader) { read.plan = reader.take(); });
    return read;
}

// On success read.doughs holds one dough for each line in the same order, which callers rely on
// when they use one index for both. The first line without a dough ends the reading, and the plan
// read so far is dropped.
PlanFileRead read_plan_file(const QString &path, const Catalogue &catalogue)
{
    PlanFileRead read = read_plan_document(path);
    if (read.fault)
        return read;
    for (PlanLine &line : read.plan->lines) {
        if (!line.recipe_key.trimmed().isEmpty()) {
            std::optional<BakersFormula> dough = shipped_dough(catalogue, line.recipe_key);
            if (!dough)
                return refused({u"file_plan_recipe"_s, quoted_content(line.recipe_key)});
            read.doughs.push_back(std::move(*dough));
            continue;
        }
        // Resolved only to open the file; the line keeps its path as written, and a caller that
        // wants the full path resolves it again.
        const QString formula_path = resolved_formula_path(path, line.formula_path);
        FormulaFileRead formula = read_formula_file(formula_path, catalogue);
        if (formula.fault)
            return refused_formula(formula_path, formula.fault);
        std::optional<BakersFormula> dough = written_dough(*formula.formula, catalogue);
        // The file was read without a fault but makes no dough, so there is no formula fault to
        // pass on.
        if (!dough)
            return refused_formula(formula_path, std::nullopt);
        read.doughs.push_back(std::move(*dough));
        line.soaker = formula.formula->production.soaker;
    }
    return read;
}

QString plan_file_error(const QString &language, const QString &path, const PlanFileRead &read)
{
    if (!read.fault)
        return {};
    // Two keys concern a formula file and need its path. For the rest, a plan text that differs
    // from the formula text under the same key is the plan's own, and takes the detail only if it
    // has a place for it. Anything else is worded as a formula fault.
    QString reason;
    if (read.fault->key == u"plan_formula_fault")
        reason = plan_text(language, read.fault->key)
                     .arg(read.formula_path, formula_fault_text(language, read.formula_fault.value_or(FormulaFault{})));
    else if (read.fault->key == u"plan_formula_no_dough")
        reason = plan_text(language, read.fault->key).arg(read.formula_path);
    else if (const QString own = plan_text(language, read.fault->key); own != formula_text(language, read.fault->key))
        reason = own.contains(u"%1") ? own.arg(read.fault->detail) : own;
    else
        reason = formula_fault_text(language, *read.fault);
    return plan_text(language, u"plan_file_error").arg(path, reason);
}

// From /bread/plans/monday.xml to /bread/formulas/rye.xml this gives ../formulas/rye.xml, so the
// two folders can be moved together. Where no relative path exists, as between two Windows drives,
// Qt returns the full path.
QString relative_formula_path(const QString &plan_path, const QString &formula_path)
{
    return QFileInfo(plan_path).absoluteDir().relativeFilePath(QFileInfo(formula_path).absoluteFilePath());
}

// The way back: ../formulas/rye.xml beside /bread/plans/monday.xml becomes
// /bread/formulas/rye.xml. cleanPath takes out the dots, so the path is spelt as a plain absolute
// one. A path that is already absolute is kept apart from that cleaning.
QString resolved_formula_path(const QString &plan_path, const QString &formula_path)
{
    return QDir::cleanPath(QFileInfo(plan_path).absoluteDir().filePath(formula_path));
}

// Returns nothing on success and otherwise the reason, in the given language. The counts are held
// to the same limits the reader applies, so that a plan is not saved with more entries than can be
// read back.
std::optional<QString> write_plan_file(const QString &path, const Plan &plan, const QString &language)
{
    if (plan.lines.size() > static_cast<std::size_t>(LARGEST_PLAN_LINES)
        || plan.levain.stages.size() > static_cast<std::size_t>(LARGEST_LEVAIN_STAGES))
        return plan_text(language, u"file_plan_too_many").arg(plan.lines.size());
    for (const PlanLine &line : plan.lines) {
        if (line.products.size() > static_cast<std::size_t>(LARGEST_PLAN_PRODUCTS))
            return plan_text(language, u"file_plan_too_many").arg(line.products.size());
    }
    // A text that is too long stops the save instead of being cut, and the message quotes it.
    if (const QString *text = too_long_text(plan))
        return plan_text(language, u"error_text_too_long").arg(quoted_content(*text), QString::number(LONGEST_NAME));

    // Nothing touches the disk while the document is built; the checks above have all passed by
    // now.
    Writer writer;
    writer.open(0, "plan");
    writer.word("version", FORMAT_VERSION);
    writer.end_open();
    writer.open(1, "levain");
    writer.fields(LEVAIN_FIELDS, plan.levain);
    writer.word("keep-back", word_of(YES_NO, plan.levain.keep_back));
    writer.end_open();
    // Stages carry no number in the file, so their order here is their order when read back. The
    // same holds for the doughs and their products.
    for (const LevainStageInput &stage : plan.levain.stages) {
        writer.open(2, "stage");
        writer.fields(STAGE_FIELDS, stage);
        writer.end_empty();
    }
    writer.close(1, "levain");
    for (const PlanLine &line : plan.lines)
        write_line(writer, line);
    writer.close(0, "plan");
    return write_atomically(path, writer.bytes(), language);
}

} // namespace corvalen
