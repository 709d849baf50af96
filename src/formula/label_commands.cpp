// The food label page's commands of the formula's desk.

#include "catalogue/data_file_error.h"
#include "catalogue/languages.h"
#include "catalogue/numbers.h"
#include "formula/formula_desk.h"
#include "formula/formula_window.h"
#include "formula/label.h"
#include "formula/label_data.h"
#include "formula/label_tab.h"
#include "formula/production_tab.h"
#include "sharing/sheet_delivery.h"
#include "ui/grid_access.h"
#include "widgets/desktop.h"

#include <QCoreApplication>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// The heading that names each figure in a refusal, in NUTRIENT_FIELDS order.
constexpr const char16_t *FREE_ROW_HEADINGS[] = {u"label_water", u"label_protein", u"label_fat", u"figure_saturates",
    u"label_carbohydrate", u"figure_sugars", u"label_fibre", u"label_sodium"};
// keep_free_row reads this list by the index of the nutrient, so a nutrient added to the table
// without a heading stops the build. Only the length is checked; the order must be kept by hand.
static_assert(std::size(FREE_ROW_HEADINGS) == NUTRIENT_FIELDS.size());

} // namespace

void FormulaDesk::refresh_label()
{
    // Worked only while its page is in front: a keystroke in a long dough
    // pays for no label nobody looks at.
    if (!formula_window_ || !formula_window_->label()->isVisible())
        return;
    // The file is tried once: from then on the data or the error text is held, and either one
    // keeps later refreshes from reading again.
    if (!label_data_ && label_data_error_.isEmpty()) {
        try {
            label_data_ = std::make_shared<const LabelData>(
                read_label_data(label_data_dir_.isEmpty() ? QCoreApplication::applicationDirPath() : label_data_dir_));
        } catch (const DataFileError &error) {
            label_data_error_ = error.message();
        }
    }
    LabelTab::Source source;
    source.formula = current_formula();
    source.catalogue = &grid_.catalogue();
    // Null when the file could not be read; data_error then carries the reason.
    source.data = label_data_.get();
    source.data_error = label_data_error_;
    source.formula_name = formula_window_->formula_name();
    const ProductionInput input = formula_window_->production()->input();
    source.order_bake_loss = input.order.bake_loss;
    // A piece weight for unbaked dough is not passed on, since the label counts by the baked
    // product.
    if (input.order.weighed_as == PieceWeight::Baked)
        source.order_piece_weight = input.order.piece_weight;
    source.free_rows = &free_row_labels_;
    formula_window_->label()->show_formula(source, language());
}

// The sheet is taken once, so the checks and the rendering work on the same state. The lambda
// holds it by reference and is good only until this function returns.
void FormulaDesk::deliver_label_sheet(bool print)
{
    const LabelSheet sheet = formula_window_->label()->sheet();
    // Refused before a name is asked for.
    QString refusal = sheet.label.refusal;
    // The label's own refusal goes first; the count per page is looked at only when there is none.
    // Both limits are themselves allowed.
    if (refusal.isEmpty() && (sheet.per_page < FEWEST_LABELS_PER_PAGE || sheet.per_page > MOST_LABELS_PER_PAGE))
        refusal = label_text(language(), u"label_per_page").arg(FEWEST_LABELS_PER_PAGE).arg(MOST_LABELS_PER_PAGE);
    if (!refusal.isEmpty()) {
        desktop_.error(formula_window_, text(language(), u"error_title"_s), refusal);
        return;
    }
    deliver_sheet(desktop_, formula_window_, language(), print ? SheetDelivery::Print : SheetDelivery::Pdf,
        label_text(language(), print ? u"label_print_prompt" : u"label_prompt"),
        [&](const QString &, QString *error) { return render_label_sheet(sheet, error); });
}

// All or nothing: the label is built aside and stored at the end, so a bad figure leaves what was
// told of the row before. A stored label replaces the earlier one whole.
void FormulaDesk::keep_free_row(const FreeRowTyped &typed)
{
    const QString row = typed.row.trimmed();
    // The loop below indexes the typed figures by nutrient, so there must be exactly one for each,
    // empty or not.
    if (row.isEmpty() || typed.figures.size() != NUTRIENT_FIELDS.size())
        return;
    FreeRowLabel label{typed.allergens, {}, typed.source.trimmed()};
    for (std::size_t i = 0; i < NUTRIENT_FIELDS.size(); ++i) {
        const auto &[attribute, member, most] = NUTRIENT_FIELDS[i];
        const QString &figure = typed.figures[i];
        // A blank leaves the nutrient absent, which is not the same as a typed 0.
        if (figure.isEmpty())
            continue;
        const std::optional<double> value = read_number(figure);
        // The range is tested for being inside and then negated, so that NaN is refused too. For
        // fat, 100 passes and 100.5 does not.
        if (!value || !(*value >= 0.0 && *value <= most)) {
            const QString heading = label_text(language(), FREE_ROW_HEADINGS[i]);
            // The bounds are written out here, so a change to MOST_GRAMS or MOST_SODIUM_MG must be
            // made in these texts as well.
            const QString bound = most == MOST_SODIUM_MG ? u"40000 mg"_s : u"100 g"_s;
            desktop_.error(formula_window_, text(language(), u"error_title"_s),
                label_text(language(), u"label_bad_figure").arg(row, heading, bound));
            return;
        }
        label.nutrients.*member = *value;
    }
    // The boxes give only keys; a fault here is the page's, not the baker's.
    if (free_row_label_fault(label))
        return;
    free_row_labels_[row] = std::move(label);
    refresh_label();
}

void FormulaDesk::attach_free_row_labels(WrittenFormula &formula) const
{
    for (WrittenRow &row : formula.rows) {
        if (!row.is_free())
            continue;
        // Looked up by the trimmed name, as keep_free_row stores it. A row nothing was told of
        // keeps the label it came with.
        if (const auto told = free_row_labels_.find(row.name.trimmed()); told != free_row_labels_.end())
            row.label = told->second;
    }
}

// Adds to what is already held: a row without a label erases nothing, and of two rows with one
// name the later wins. The label page is not refreshed here.
void FormulaDesk::take_free_row_labels(const WrittenFormula &formula)
{
    for (const WrittenRow &row : formula.rows) {
        if (row.is_free() && row.label)
            free_row_labels_[row.name.trimmed()] = *row.label;
    }
}

} // namespace corvalen
