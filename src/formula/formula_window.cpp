#include "formula/formula_window.h"

#include "catalogue/numbers.h"
#include "ui/labels.h"
#include "ui/widget_size.h"
#include "weights/weights.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// A weight as the total writes it, without its unit.
QString grams_text(double grams)
{
    return std::isfinite(grams) ? shortest_form(round2(grams)) : u"—"_s;
}

QString total_text_or_dash(double sum)
{
    return std::isfinite(sum) ? total_text(sum) : u"—"_s;
}

QString percent_or_dash(const std::optional<double> &percent)
{
    return percent ? percent_text(*percent) + u" %"_s : u"—"_s;
}

} // namespace

// The formula's lines as the table shows them: the texts of each row's cells,
// kept whole so that a refresh replaces them in one pass and tells the view
// once, instead of once a cell.
class FormulaTableModel : public QAbstractTableModel {
public:
    static constexpr int columns = 4; // name, weight, percentage, per load
    using Row = std::array<QString, columns>;

    using QAbstractTableModel::QAbstractTableModel;

    void set_rows(std::vector<Row> rows)
    {
        if (rows.size() == rows_.size()) {
            rows_ = std::move(rows);
            if (!rows_.empty())
                Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columns - 1), {Qt::DisplayRole});
            return;
        }
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    void set_column(int column, const QStringList &texts)
    {
        for (std::size_t i = 0; i < rows_.size(); ++i)
            rows_[i][static_cast<std::size_t>(column)] = texts.value(static_cast<qsizetype>(i));
        if (!rows_.empty())
            Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
    }
    void set_headers(const Row &headers)
    {
        headers_ = headers;
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns - 1);
    }
    [[nodiscard]] const std::vector<Row> &rows() const { return rows_; }
    [[nodiscard]] const Row &headers() const { return headers_; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue((index.column() == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns)
            return headers_[static_cast<std::size_t>(section)];
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
    }

private:
    std::vector<Row> rows_;
    Row headers_;
};

FormulaWindow::FormulaWindow(QWidget *main_window) : QWidget(main_window, Qt::Dialog)
{
    setObjectName(u"formula_window"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);

    model_ = new FormulaTableModel(this);
    table_ = new QTableView(this);
    table_->setObjectName(u"formula_table"_s);
    table_->setModel(model_);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Widths are measured here, once a refresh, over every row: a header that
    // sizes to contents measures its whole column again at every change.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setStretchLastSection(false);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font()).height() + 6);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(table_, 1);

    no_flour_label_ = make_plain_label(this, {}, u"no_flour_label"_s);
    no_flour_label_->setWordWrap(true);
    layout->addWidget(no_flour_label_);

    figures_layout_ = new QGridLayout;
    figures_layout_->setHorizontalSpacing(10);
    layout->addLayout(figures_layout_);
    flour_ = add_figure(u"flour"_s);
    water_ = add_figure(u"water"_s);
    hydration_ = add_figure(u"hydration"_s);
    dough_yield_ = add_figure(u"dough_yield"_s);
    salt_ = add_figure(u"salt"_s);
    yeast_ = add_figure(u"yeast"_s);
    sugar_ = add_figure(u"sugar"_s);
    fat_ = add_figure(u"fat"_s);
    prefermented_ = add_figure(u"prefermented"_s);
    dough_weight_ = add_figure(u"dough_weight"_s);

    auto *scale_row = new QHBoxLayout;
    flour_on_hand_label_ = make_plain_label(this, {});
    flour_on_hand_entry_ = make_text_field(this, u"flour_on_hand_entry"_s, 10, {});
    flour_on_hand_label_->setBuddy(flour_on_hand_entry_);
    scale_btn_ = new QPushButton(this);
    scale_btn_->setObjectName(u"scale_btn"_s);
    scale_btn_->setAutoDefault(false);
    scale_row->addWidget(flour_on_hand_label_);
    scale_row->addWidget(flour_on_hand_entry_);
    scale_row->addWidget(scale_btn_);
    scale_row->addStretch(1);
    layout->addLayout(scale_row);

    auto *mixer_row = new QHBoxLayout;
    mixer_label_ = make_plain_label(this, {});
    mixer_entry_ = make_text_field(this, u"mixer_capacity_entry"_s, 6, {});
    mixer_label_->setBuddy(mixer_entry_);
    loads_.label = make_plain_label(this, {});
    loads_.value = make_text_field(this, u"mixer_loads"_s, 4, {});
    loads_.value->setReadOnly(true);
    loads_.label->setBuddy(loads_.value);
    mixer_row->addWidget(mixer_label_);
    mixer_row->addWidget(mixer_entry_);
    mixer_row->addSpacing(10);
    mixer_row->addWidget(loads_.label);
    mixer_row->addWidget(loads_.value);
    mixer_row->addStretch(1);
    layout->addLayout(mixer_row);

    connect(scale_btn_, &QPushButton::clicked, this, [this] { Q_EMIT scale_requested(flour_on_hand_entry_->text()); });
    connect(mixer_entry_, &QLineEdit::textChanged, this, &FormulaWindow::show_loads);
}

FormulaWindow::Figure FormulaWindow::add_figure(const QString &name)
{
    const int row = figures_layout_->rowCount();
    auto *label = make_plain_label(this, {}, name + u"_label"_s);
    auto *value = make_text_field(this, name + u"_value"_s, 12, {});
    value->setReadOnly(true);
    label->setBuddy(value);
    figures_layout_->addWidget(label, row, 0, Qt::AlignLeft);
    figures_layout_->addWidget(value, row, 1, Qt::AlignLeft);
    return {label, value};
}

void FormulaWindow::set_scaling_enabled(bool enabled)
{
    scale_btn_->setEnabled(enabled);
}

void FormulaWindow::retranslate()
{
    setWindowTitle(formula_text(language_, u"title"));
    model_->set_headers({formula_text(language_, u"ingredient"), formula_text(language_, u"weight"),
        formula_text(language_, u"percentage"), formula_text(language_, u"per_load")});
    const std::pair<Figure *, const char16_t *> figures[]
        = {{&flour_, u"flour"}, {&water_, u"water"}, {&hydration_, u"hydration"}, {&dough_yield_, u"dough_yield"},
            {&salt_, u"salt"}, {&yeast_, u"yeast"}, {&sugar_, u"sugar"}, {&fat_, u"fat"},
            {&prefermented_, u"prefermented"}, {&dough_weight_, u"dough_weight"}, {&loads_, u"loads"}};
    for (const auto &[figure, key] : figures)
        set_plain_text(figure->label, formula_text(language_, key));
    // German bakers read the Teigausbeute; elsewhere it is not shown.
    const bool dough_yield = !formula_text(language_, u"dough_yield").isEmpty();
    dough_yield_.label->setVisible(dough_yield);
    dough_yield_.value->setVisible(dough_yield);
    no_flour_label_->setText(formula_text(language_, u"no_flour"));
    set_plain_text(flour_on_hand_label_, formula_text(language_, u"flour_on_hand"));
    scale_btn_->setText(formula_text(language_, u"scale"));
    set_plain_text(mixer_label_, formula_text(language_, u"mixer_capacity"));
}

void FormulaWindow::show_formula(const BakersFormula &formula, const QString &language)
{
    if (language != language_) {
        language_ = language;
        retranslate();
    }
    formula_ = formula;
    const bool finite = formula_.finite();

    std::vector<FormulaTableModel::Row> rows;
    rows.reserve(formula_.lines.size());
    for (const BakersFormula::Line &line : formula_.lines)
        rows.push_back({line.name, grams_text(line.grams), percent_or_dash(formula_.percent_of_flour(line.grams)), {}});
    model_->set_rows(std::move(rows));
    no_flour_label_->setVisible(!formula_.has_flour());

    const auto grams_figure = [finite](double grams) { return finite ? grams_text(grams) + u" g"_s : u"—"_s; };
    flour_.value->setText(grams_figure(formula_.flour));
    water_.value->setText(grams_figure(formula_.water));
    hydration_.value->setText(percent_or_dash(formula_.hydration()));
    const std::optional<double> hydration = formula_.hydration();
    dough_yield_.value->setText(hydration ? percent_text(100.0 + *hydration) : u"—"_s);
    salt_.value->setText(percent_or_dash(formula_.percent_of_flour(formula_.salt)));
    yeast_.value->setText(percent_or_dash(formula_.percent_of_flour(formula_.yeast)));
    sugar_.value->setText(percent_or_dash(formula_.percent_of_flour(formula_.sugar)));
    fat_.value->setText(percent_or_dash(formula_.percent_of_flour(formula_.fat)));
    prefermented_.value->setText(percent_or_dash(formula_.percent_of_flour(formula_.prefermented_flour)));
    dough_weight_.value->setText(total_text_or_dash(formula_.dough_weight));
    show_loads();
}

void FormulaWindow::fit_table_height()
{
    // Every row shows, up to a screenful; a longer grid scrolls.
    constexpr int most_rows = 24;
    const int rows = std::clamp(model_->rowCount(), 3, most_rows);
    const int height = table_->horizontalHeader()->sizeHint().height()
        + rows * table_->verticalHeader()->defaultSectionSize() + 2 * table_->frameWidth();
    // Typing changes figures, not rows: the window keeps its size then.
    if (table_->height() == height && table_->minimumHeight() == height)
        return;
    table_->setFixedHeight(height);
    adjustSize();
}

void FormulaWindow::show_loads()
{
    const std::optional<double> capacity = read_number(mixer_entry_->text());
    const std::optional<int> loads
        = capacity && formula_.finite() ? mixer_loads(formula_.dough_weight, *capacity) : std::nullopt;
    loads_.value->setText(loads ? QString::number(*loads) : QString());
    table_->setColumnHidden(3, !loads);
    QStringList per_load;
    if (loads) {
        per_load.reserve(static_cast<qsizetype>(formula_.lines.size()));
        for (const BakersFormula::Line &line : formula_.lines)
            per_load << grams_text(line.grams / *loads);
    }
    model_->set_column(3, per_load);
    fit_column_widths();
    fit_table_height();
}

void FormulaWindow::fit_column_widths()
{
    // Each column as wide as its widest text, names whole.
    const QFontMetrics cells(table_->font());
    const QFontMetrics header(table_->horizontalHeader()->font());
    const int margin = 2 * (table_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table_) + 1) + 8;
    std::array<int, FormulaTableModel::columns> widths{};
    for (std::size_t c = 0; c < widths.size(); ++c)
        widths[c] = header.horizontalAdvance(model_->headers()[c]) + margin + 8;
    for (const FormulaTableModel::Row &row : model_->rows()) {
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = std::max(widths[c], cells.horizontalAdvance(row[c]) + margin);
    }
    int total = 2 * table_->frameWidth() + table_->verticalScrollBar()->sizeHint().width();
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const int column = static_cast<int>(c);
        if (table_->columnWidth(column) != widths[c])
            table_->setColumnWidth(column, widths[c]);
        if (!table_->isColumnHidden(column))
            total += widths[c];
    }
    if (table_->minimumWidth() != total)
        table_->setMinimumWidth(total);
}

} // namespace corvalen
