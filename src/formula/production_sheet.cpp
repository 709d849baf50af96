#include "formula/production_sheet.h"

#include "catalogue/numbers.h"
#include "formula/figures.h"
#include "formula/formula_texts.h"

#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// A4 in points, as the recipe sheet.
constexpr double PAGE_HEIGHT = 841.89;
constexpr double LEFT = 50;
constexpr double TOP = PAGE_HEIGHT - 50;
constexpr double BOTTOM = 50;
constexpr double TITLE_SIZE = 16;
constexpr double HEADING_SIZE = 12;
constexpr double TEXT_SIZE = 10;
// Lines 12 points apart: a dough with a pre-ferment, an order, two loads
// and ice fits one A4 page.
constexpr double STEP = 11.5;
constexpr double FOOTER_SIZE = 8;
constexpr double FOOTER_Y = 30;
// Right edges of the columns of figures: each column's grams, then its
// baker's percentage.
constexpr double OVERALL_RIGHT = 290;
constexpr double PERCENT_RIGHT = 330;
constexpr double PREFERMENT_RIGHT = 400;
constexpr double PREFERMENT_PERCENT_RIGHT = 440;
constexpr double FINAL_RIGHT = 505;
constexpr double FINAL_PERCENT_RIGHT = 545;
constexpr double VALUE_RIGHT = 400; // a figure beside its label
constexpr double BLANKS_LEFT = 250; // the blanks to write a measured figure in

// Lays texts down the pages line by line, beginning a page when the next
// line would fall below the bottom margin.
class Flow {
public:
    Flow() { pages_.emplace_back(); }

    void line(std::vector<SheetText> texts, double step = STEP)
    {
        if (y_ < BOTTOM) {
            pages_.emplace_back();
            y_ = TOP;
        }
        for (SheetText &text : texts) {
            text.y = y_;
            pages_.back().push_back(std::move(text));
        }
        y_ -= step;
    }
    void gap(double points) { y_ -= points; }
    // A heading keeps at least a few lines under it on its page.
    void heading(const QString &text)
    {
        if (y_ - 3 * STEP < BOTTOM) {
            pages_.emplace_back();
            y_ = TOP;
        }
        gap(6);
        line({{LEFT, 0, text, true, HEADING_SIZE, false}}, STEP + 4);
    }
    [[nodiscard]] std::vector<SheetPage> pages() && { return std::move(pages_); }

private:
    std::vector<SheetPage> pages_;
    double y_ = TOP;
};

SheetText left(const QString &text, bool bold = false, double x = LEFT)
{
    return {x, 0, text, bold, TEXT_SIZE, false};
}

SheetText right(double x, const QString &text, bool bold = false)
{
    return {x, 0, text, bold, TEXT_SIZE, true};
}

// A label and its figure on one line.
void figure(Flow &flow, const QString &label, const QString &value, bool bold = false)
{
    if (label.isEmpty())
        return;
    flow.line({left(label, bold), right(VALUE_RIGHT, value, bold)});
}

QString kind_name(const QString &kind, const QString &language)
{
    if (kind.isEmpty())
        return u"—"_s;
    const QString name = formula_text(language, u"kind_"_s + kind);
    return name.isEmpty() ? kind : name;
}

// The column titles without their unit, which the figures do not repeat.
QString column_title(const QString &language, QStringView key)
{
    return formula_text(language, key);
}

} // namespace

QLocale date_locale(const QString &language)
{
    // English as written in Europe, day before month, like the other five.
    return QLocale(language == u"EN"_s ? u"en_GB"_s : language.toLower());
}

QString made_for_text(QDate date, const QString &language)
{
    return date_locale(language).toString(date, QLocale::LongFormat);
}

QString date_field_format(const QString &language)
{
    QString format = date_locale(language).dateFormat(QLocale::ShortFormat);
    // A year of two digits reads as last century: always four.
    if (!format.contains(u"yyyy"_s))
        format.replace(u"yy"_s, u"yyyy"_s);
    return format;
}

QString preferment_name(Preferment kind, const QString &language)
{
    switch (kind) {
    case Preferment::Levain:
        return formula_text(language, u"pf_levain");
    case Preferment::Poolish:
        return formula_text(language, u"pf_poolish");
    case Preferment::Biga:
        return formula_text(language, u"pf_biga");
    case Preferment::PateFermentee:
        return formula_text(language, u"pf_pate_fermentee");
    case Preferment::None:
        break;
    }
    return formula_text(language, u"pf_none");
}

QString production_line_name(const ProductionLine &line, Preferment kind, const QString &language)
{
    switch (line.kind) {
    case ProductionLine::Kind::Row:
        return line.name;
    case ProductionLine::Kind::PrefermentFlour:
        return formula_text(language, u"line_pf_flour");
    case ProductionLine::Kind::PrefermentWater:
        return formula_text(language, u"line_pf_water");
    case ProductionLine::Kind::Seed:
        return formula_text(language, u"line_seed");
    case ProductionLine::Kind::Preferment:
        return line.name.isEmpty() ? preferment_name(kind, language) : line.name;
    case ProductionLine::Kind::Soaker:
        return formula_text(language, u"line_soaker");
    case ProductionLine::Kind::Total:
        return formula_text(language, u"line_total");
    }
    return line.name;
}

namespace {

// The dough's name, and its kind under it.
void write_title(Flow &flow, const ProductionSheet &sheet)
{
    const QString &language = sheet.language;
    const BakersFormula &formula = sheet.production.dough;
    flow.line({{LEFT, 0, sheet.title, true, TITLE_SIZE, false}}, STEP + 8);
    if (sheet.input.made_for.isValid())
        figure(flow, formula_text(language, u"made_for"), made_for_text(sheet.input.made_for, language), true);
    figure(flow, formula_text(language, u"kind"), kind_name(formula.kind, language));
}

// A name too long for the room left of the figures, at 10 points about 34
// characters, goes on two lines: its start alone, then the rest beside the
// figures, so no name runs under a figure.
constexpr qsizetype NAME_ROOM = 34;

// The unit each line is weighed in: a grid row's own, the build's lines
// and the total in grams.
QString unit_of_line(const ProductionLine &line, const QString &name)
{
    return line.kind == ProductionLine::Kind::Row ? unit_of(name) : u"g"_s;
}

double unit_grams_of(const ProductionLine &line)
{
    return line.kind == ProductionLine::Kind::Row ? line.unit_grams : 1.0;
}

QStringList units_of(const ProductionSplit &split, const QString &language)
{
    QStringList units;
    for (const ProductionLine &line : split.lines) {
        const QString unit = unit_of_line(line, production_line_name(line, split.kind, language));
        if (!units.contains(unit))
            units << unit;
    }
    return units;
}

// The build's seed: a levain's mother starter, or the yeast a poolish or
// biga is seeded with, named fresh or instant as the dough holds it.
QStringView seed_key(const ProductionSplit &split)
{
    if (split.kind == Preferment::Levain)
        return u"seed_levain";
    switch (split.seed_yeast) {
    case Composition::Yeast::Fresh:
        return u"seed_fresh_yeast";
    case Composition::Yeast::Dry:
        return u"seed_instant_yeast";
    case Composition::Yeast::None:
        break;
    }
    return u"seed_yeast";
}

// Right edges of a sheet's figure columns: each column's grams, then its
// baker's percentage; with a soaker four pairs, narrower.
struct FigureColumns {
    double overall;
    double percent;
    double preferment;
    double preferment_percent;
    double soaker;
    double soaker_percent;
    double final_dough;
    double final_percent;
    qsizetype name_room; // characters of a name left of the figures
};
constexpr FigureColumns THREE_COLUMNS{OVERALL_RIGHT, PERCENT_RIGHT, PREFERMENT_RIGHT, PREFERMENT_PERCENT_RIGHT, 0, 0,
    FINAL_RIGHT, FINAL_PERCENT_RIGHT, NAME_ROOM};
constexpr FigureColumns FOUR_COLUMNS{225, 255, 325, 355, 425, 455, 520, 550, 28};

QStringList name_lines(const QString &name, qsizetype room)
{
    if (name.size() <= room)
        return {name};
    qsizetype cut = name.lastIndexOf(u' ', room);
    if (cut <= 0)
        cut = room;
    return {name.left(cut), name.mid(cut).trimmed()};
}

// The titles over the columns, each over its pair of grams and "%", the
// units and the "%" under them: a long title ("Impasto finale") then keeps
// clear of the column left of it.
void write_column_titles(Flow &flow, const ProductionSheet &sheet, const FigureColumns &at, bool soaker)
{
    const QString &language = sheet.language;
    const QStringList units = units_of(sheet.production.split, language);
    const auto title = [&language](QStringView key) {
        const QString text = column_title(language, key);
        return text.left(text.indexOf(u" ("_s));
    };
    const QString unit_line = u'(' + units.join(u" / "_s) + u')';
    std::vector<SheetText> titles{
        left(formula_text(language, u"ingredient"), true), right(at.percent, title(u"col_overall"), true)};
    std::vector<SheetText> under{right(at.overall, unit_line, true), right(at.percent, u"%"_s, true)};
    const auto pair = [&](double grams, double percent, QStringView key) {
        titles.push_back(right(percent, title(key), true));
        under.insert(under.end(), {right(grams, unit_line, true), right(percent, u"%"_s, true)});
    };
    // With a soaker, the pre-ferment's pair only where there is a build.
    if (!soaker || sheet.production.split.built())
        pair(at.preferment, at.preferment_percent, u"col_preferment");
    if (soaker)
        pair(at.soaker, at.soaker_percent, u"col_soaker");
    pair(at.final_dough, at.final_percent, u"col_final");
    flow.line(std::move(titles));
    flow.line(std::move(under));
}

// The soaker as it is set: the rows it soaks and their water.
void write_soaker(Flow &flow, const ProductionSheet &sheet)
{
    const QString &language = sheet.language;
    const ProductionSplit &split = sheet.production.split;
    QStringList soaked;
    for (const ProductionLine &line : split.lines) {
        if (line.kind == ProductionLine::Kind::Row && line.soaker && line.role != Composition::Role::Liquid)
            soaked << line.name;
    }
    figure(flow, formula_text(language, u"soaker_rows"), soaked.join(u", "_s));
    figure(flow, formula_text(language, u"soaker_water"), production_percent(split.soaker_water_percent) + u" %"_s);
}

// The three columns, as bakery formulas are written: each line's amount in
// the overall formula with its baker's %, in the pre-ferment, in the soaker
// when there is one, and in the final dough, in the unit it is weighed in;
// then the build as it is set. A refused split shows why.
void write_columns(Flow &flow, const ProductionSheet &sheet)
{
    const QString &language = sheet.language;
    const ProductionSplit &split = sheet.production.split;
    flow.heading(formula_text(language, u"sheet_overall"));
    if (!split.refusal.isEmpty()) {
        flow.line({left(formula_text(language, split.refusal))});
        return;
    }
    const bool soaker = split.has_soaker();
    const FigureColumns &at = soaker ? FOUR_COLUMNS : THREE_COLUMNS;
    write_column_titles(flow, sheet, at, soaker);
    for (const ProductionLine &line : split.lines) {
        const bool total = line.kind == ProductionLine::Kind::Total;
        const double unit_grams = unit_grams_of(line);
        const auto shown = [unit_grams](const std::optional<double> &grams) {
            return grams ? amount_text(grams, unit_grams) : QString();
        };
        QStringList name = name_lines(production_line_name(line, split.kind, language), at.name_room);
        if (name.size() > 1)
            flow.line({left(name.takeFirst(), total)});
        const auto percent
            = [](const std::optional<double> &value) { return value ? percent_text(*value) : QString(); };
        std::vector<SheetText> texts{left(name.first(), total), right(at.overall, shown(line.overall), total),
            right(at.percent, percent(line.percent), total), right(at.preferment, shown(line.preferment), total),
            right(at.preferment_percent, percent(line.preferment_percent), total),
            right(at.final_dough, shown(line.final_dough), total),
            right(at.final_percent, percent(line.final_percent), total)};
        if (soaker) {
            texts.push_back(right(at.soaker, shown(line.soaker), total));
            texts.push_back(right(at.soaker_percent, percent(line.soaker_percent), total));
        }
        flow.line(std::move(texts));
    }
    // The build as it is set.
    if (split.kind != Preferment::None) {
        flow.gap(4);
        figure(flow, formula_text(language, u"preferment"), preferment_name(split.kind, language));
        figure(flow, formula_text(language, u"share"), production_percent(split.share) + u" %"_s);
        figure(flow, formula_text(language, u"preferment_hydration"), production_percent(split.hydration) + u" %"_s);
        figure(flow, formula_text(language, seed_key(split)), production_percent(split.seed_percent) + u" %"_s);
    }
    if (soaker) {
        if (split.kind == Preferment::None)
            flow.gap(4);
        write_soaker(flow, sheet);
    }
}

// The final dough in mixer loads: one load's amount of each line mixed, in
// its unit, so not the roll-in, folded in after mixing, nor the total; the
// ice and tap water that make one load's water.
void write_loads(Flow &flow, const ProductionSheet &sheet)
{
    const QString &language = sheet.language;
    const Production &production = sheet.production;
    const ProductionSplit &split = production.split;
    if (!production.loads)
        return;
    const FinalLoads &loads = *production.loads;
    flow.heading(formula_text(language, u"sheet_loads") + u" ("_s + QString::number(loads.loads) + u" × "_s
        + sheet.input.mixer_capacity.trimmed() + u" kg)"_s);
    for (std::size_t i = 0; i < split.lines.size(); ++i) {
        if (!loads.per_load[i])
            continue;
        const ProductionLine &line = split.lines[i];
        const QString name = production_line_name(line, split.kind, language);
        flow.line({left(name),
            right(VALUE_RIGHT, amount_text(loads.per_load[i], unit_grams_of(line)) + u' ' + unit_of_line(line, name))});
    }
    const WaterTemperature &t = production.temperature;
    if (t.refusal.isEmpty() && t.not_worked.isEmpty() && loads.ice) {
        figure(flow, formula_text(language, u"ice_per_load"), grams_text(loads.ice) + u" g"_s, true);
        figure(flow, formula_text(language, u"tap_water_per_load"), grams_text(loads.tap_water) + u" g"_s, true);
    }
    if (loads.roll_in_per_block)
        figure(flow, formula_text(language, u"roll_in_per_block"), grams_text(loads.roll_in_per_block) + u" g"_s, true);
    if (const std::optional<PiecesPerLoad> pieces = pieces_per_load(production, sheet.input.order)) {
        QString text = QString::number(pieces->fewest);
        if (pieces->most != pieces->fewest)
            text += u"–"_s + QString::number(pieces->most);
        figure(flow, formula_text(language, u"pieces_per_load"), text, true);
        figure(flow, formula_text(language, u"divide_weight"), grams_text(production.order.dough_per_piece) + u" g"_s,
            true);
    }
}

// A line to write the dough's temperature on as each load leaves the mixer:
// a blank per load, numbered, for up to four loads; one blank beyond.
void write_measured_temperature(Flow &flow, const ProductionSheet &sheet)
{
    const int loads = sheet.production.loads ? sheet.production.loads->loads : 1;
    const QString blank = u"________ °C"_s;
    QStringList blanks;
    if (loads > 1 && loads <= 4) {
        for (int i = 1; i <= loads; ++i)
            blanks << QString::number(i) + u": "_s + blank;
    } else {
        blanks << blank;
    }
    flow.gap(6);
    flow.line({left(formula_text(sheet.language, u"measured_temperature"), true),
        left(blanks.join(u"     "_s), false, BLANKS_LEFT)});
}

// The water temperature: the figures typed, the water they ask for, and the
// ice and tap water that make it when the tap is warmer.
void write_temperature(Flow &flow, const ProductionSheet &sheet)
{
    const QString &language = sheet.language;
    const Production &production = sheet.production;
    const ProductionSplit &split = production.split;
    flow.heading(formula_text(language, u"temperature_box"));
    const WaterTemperature &t = production.temperature;
    if (!t.not_worked.isEmpty()) {
        flow.line({left(formula_text(language, t.not_worked))});
        return;
    }
    const TemperatureInput &typed = sheet.input.temperature;
    // What was typed, written as the program writes its figures.
    const auto typed_degrees = [](const QString &text) {
        const std::optional<double> degrees = read_number(text);
        return degrees ? degrees_text(*degrees) : u"—"_s;
    };
    figure(flow, formula_text(language, u"desired_temperature"), typed_degrees(typed.desired));
    figure(flow, formula_text(language, u"flour_temperature"), typed_degrees(typed.flour));
    figure(flow, formula_text(language, u"room_temperature"), typed_degrees(typed.room));
    if (split.with_preferment)
        figure(flow, formula_text(language, u"preferment_temperature"), typed_degrees(typed.preferment));
    figure(flow, formula_text(language, u"friction"), typed_degrees(typed.friction));
    if (!t.refusal.isEmpty()) {
        flow.line({left(formula_text(language, t.refusal))});
    } else {
        figure(flow, formula_text(language, u"base_temperature").arg(t.factor), degrees_text(t.base));
        figure(flow, formula_text(language, u"water_temperature"), degrees_text(t.water), true);
        if (t.cold_liquids)
            flow.line({left(formula_text(language, u"cold_liquids"))});
        if (t.ice) {
            figure(flow, formula_text(language, u"tap_temperature"), typed_degrees(typed.tap));
            figure(flow, formula_text(language, u"ice"), grams_text(t.ice) + u" g"_s, true);
            figure(flow, formula_text(language, u"tap_water"), grams_text(t.tap_water) + u" g"_s, true);
        }
    }
    write_measured_temperature(flow, sheet);
}

// The order as typed and the dough it asks for, when one is typed.
void write_order(Flow &flow, const ProductionSheet &sheet)
{
    const QString &language = sheet.language;
    const Production &production = sheet.production;
    const OrderPlan &order = production.order;
    if (order.asked) {
        flow.heading(formula_text(language, u"order_box"));
        if (!order.refusal.isEmpty()) {
            flow.line({left(formula_text(language, order.refusal))});
        } else {
            const OrderInput &o = sheet.input.order;
            const auto typed_percent
                = [](const QString &text) { return production_percent(read_number(text).value_or(0.0)) + u" %"_s; };
            // Whole pieces, every digit: a million loaves is not "1e+06".
            figure(
                flow, formula_text(language, u"pieces"), QString::number(read_number(o.pieces).value_or(0.0), 'f', 0));
            figure(flow, formula_text(language, u"piece_weight"),
                grams_text(read_number(o.piece_weight)) + u" g ("_s
                    + formula_text(
                        language, o.weighed_as == PieceWeight::Baked ? u"weighed_as_baked" : u"weighed_as_dough")
                    + u')');
            if (o.weighed_as == PieceWeight::Baked)
                figure(flow, formula_text(language, u"bake_loss"), typed_percent(o.bake_loss));
            figure(flow, formula_text(language, u"dividing_loss"), typed_percent(o.dividing_loss));
            // With mixer loads the divide weight stands under them.
            if (!pieces_per_load(production, o))
                figure(flow, formula_text(language, u"dough_per_piece"), grams_text(order.dough_per_piece) + u" g"_s);
            figure(flow, formula_text(language, u"dough_to_mix"), grams_text(order.dough_to_mix) + u" g"_s, true);
        }
    }
}

// The cost of the batch and of a piece of the order, when a price list is
// in use; a row without a price is named, and the cost it leaves unknown
// says so.
void write_costs(Flow &flow, const ProductionSheet &sheet)
{
    if (!sheet.costs)
        return;
    const QString &language = sheet.language;
    const DoughCost &costs = *sheet.costs;
    const auto shown = [&](const std::optional<Money> &amount) {
        return amount ? money_figure(costs.currency, *amount) : formula_text(language, u"cost_unknown");
    };
    flow.heading(formula_text(language, u"sheet_costs"));
    if (!costs.refusal.isEmpty()) {
        flow.line({left(formula_text(language, costs.refusal))});
        return;
    }
    // The sheet shows the order's dough once an order stands: its batch too.
    const bool order = sheet.production.order.ready();
    figure(flow, formula_text(language, u"batch_cost"), shown(order ? costs.order_batch : costs.batch), true);
    figure(flow, formula_text(language, u"kilo_cost"), shown(costs.per_kilo));
    if (sheet.production.order.ready())
        figure(flow, formula_text(language, u"piece_cost"), shown(costs.per_piece), true);
    for (const QString &name : costs.unpriced)
        figure(flow, name, formula_text(language, u"cost_unknown"));
}

// The figures of the formula window.
void write_figures(Flow &flow, const ProductionSheet &sheet)
{
    const QString &language = sheet.language;
    const BakersFormula &formula = sheet.production.dough;
    flow.heading(formula_text(language, u"sheet_figures"));
    const auto grams = [&formula](double value) { return formula.finite() ? grams_text(value) + u" g"_s : u"—"_s; };
    // A share the dough does not hold (no sugar, no roll-in) is left out:
    // the page keeps room for the figures that are there.
    const auto share = [&](QStringView key, const std::optional<double> &percent) {
        if (!percent || *percent != 0.0)
            figure(flow, formula_text(language, key), percent_figure(percent));
    };
    const auto of_flour = [&formula](double value) { return formula.percent_of_flour(value); };
    figure(flow, formula_text(language, u"flour"), grams(formula.total_flour));
    // The flour of the build, whether the grid's starter or a chosen one.
    const ProductionSplit &split = sheet.production.split;
    share(u"prefermented", split.built() ? std::optional<double>(split.share) : of_flour(formula.prefermented_flour));
    figure(flow, formula_text(language, u"hydration"), percent_figure(formula.hydration()));
    const std::optional<int> yield = formula.dough_yield();
    figure(flow, formula_text(language, u"dough_yield"), yield ? QString::number(*yield) : u"—"_s);
    share(u"salt", of_flour(formula.salt));
    share(u"sugar", of_flour(formula.sugar_added));
    share(u"fat", of_flour(formula.fat_as_weighed));
    share(u"roll_in", formula.roll_in_percent_of_flour());
    share(u"roll_in_base", formula.roll_in_percent_of_base_dough());
    share(u"fresh_yeast", of_flour(formula.fresh_yeast));
    share(u"instant_yeast", of_flour(formula.instant_yeast));
    // Fresh yeast alone is its own fresh equivalent.
    if (formula.instant_yeast > 0.0)
        share(u"fresh_equivalent", of_flour(formula.fresh_equivalent()));
    if (formula.roll_in > 0.0)
        figure(flow, formula_text(language, u"base_dough_weight"), grams(formula.base_dough_weight));
    figure(flow, formula_text(language, u"dough_weight"), grams(formula.dough_weight));
}

} // namespace

std::vector<SheetPage> production_sheet_pages(const ProductionSheet &sheet)
{
    Flow flow;
    write_title(flow, sheet);
    write_columns(flow, sheet);
    write_loads(flow, sheet);
    write_temperature(flow, sheet);
    write_order(flow, sheet);
    write_costs(flow, sheet);
    write_figures(flow, sheet);
    std::vector<SheetPage> pages = std::move(flow).pages();
    // A sheet that runs over carries the dough's name and its page number
    // on every page, so a loose page on the wall still says what it is.
    if (pages.size() > 1) {
        const auto count = QString::number(pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            pages[i].push_back({LEFT, FOOTER_Y, sheet.title + u"  ·  "_s + QString::number(i + 1) + u" / "_s + count,
                false, FOOTER_SIZE, false});
        }
    }
    return pages;
}

} // namespace corvalen
