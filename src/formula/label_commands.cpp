// The food label page's commands of the formula's desk.

#include "catalogue/data_file_error.h"
#include "catalogue/languages.h"
#include "formula/formula_desk.h"
#include "formula/formula_window.h"
#include "formula/label_data.h"
#include "formula/label_tab.h"
#include "formula/production_tab.h"
#include "sharing/sheet_delivery.h"
#include "ui/grid_access.h"
#include "widgets/desktop.h"

#include <QCoreApplication>

namespace corvalen {

using namespace Qt::StringLiterals;

void FormulaDesk::refresh_label()
{
    // Worked only while its page is in front: a keystroke in a long dough
    // pays for no label nobody looks at.
    if (!formula_window_ || !formula_window_->label()->isVisible())
        return;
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
    source.data = label_data_.get();
    source.data_error = label_data_error_;
    source.formula_name = formula_window_->formula_name();
    const ProductionInput input = formula_window_->production()->input();
    source.order_bake_loss = input.order.bake_loss;
    if (input.order.weighed_as == PieceWeight::Baked)
        source.order_piece_weight = input.order.piece_weight;
    formula_window_->label()->show_formula(source, language());
}

void FormulaDesk::deliver_label_sheet(bool print)
{
    const LabelSheet sheet = formula_window_->label()->sheet();
    // Refused before a name is asked for.
    QString refusal = sheet.label.refusal;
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

} // namespace corvalen
