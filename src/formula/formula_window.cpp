#include "formula/formula_window.h"

#include "formula/costs_tab.h"
#include "formula/formula_texts.h"
#include "formula/label_tab.h"
#include "formula/percentages_tab.h"
#include "formula/production_tab.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalen {

using namespace Qt::StringLiterals;

FormulaWindow::FormulaWindow(QWidget *main_window) : QWidget(main_window, Qt::Dialog)
{
    setObjectName(u"formula_window"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    formula_tabs_ = new QTabWidget(this);
    formula_tabs_->setObjectName(u"formula_tabs"_s);
    outer->addWidget(formula_tabs_);
    percentages_ = new PercentagesTab(formula_tabs_);
    formula_tabs_->addTab(percentages_, {});
    production_area_ = new QScrollArea(formula_tabs_);
    production_area_->setObjectName(u"production_area"_s);
    production_area_->setWidgetResizable(true);
    production_area_->setFrameShape(QFrame::NoFrame);
    production_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    production_ = new ProductionTab(production_area_);
    production_area_->setWidget(production_);
    formula_tabs_->addTab(production_area_, {});
    costs_ = new CostsTab(formula_tabs_);
    formula_tabs_->addTab(costs_, {});
    label_ = new LabelTab(formula_tabs_);
    formula_tabs_->addTab(label_, {});
    connect(formula_tabs_, &QTabWidget::currentChanged, this, &FormulaWindow::fit_production_area);
    connect(label_, &LabelTab::grew, this, &FormulaWindow::grow_to_fit, Qt::QueuedConnection);
    connect(percentages_, &PercentagesTab::mixer_capacity_changed, this, &FormulaWindow::show_production);
    connect(production_, &ProductionTab::input_changed, this, [this] {
        percentages_->set_per_load_shown(production_->final_dough_is_the_grid());
        percentages_->set_chosen_preferment(production_->chosen_share());
    });
    add_shortcuts();
}

void FormulaWindow::add_shortcuts()
{
    // The usual keys of a document, while this window has the focus, on
    // either page.
    auto *open_shortcut = new QShortcut(QKeySequence::Open, this);
    open_shortcut->setObjectName(u"open_formula_shortcut"_s);
    connect(open_shortcut, &QShortcut::activated, percentages_->open_formula_btn(), &QPushButton::click);
    auto *save_shortcut = new QShortcut(QKeySequence::Save, this);
    save_shortcut->setObjectName(u"save_formula_shortcut"_s);
    connect(save_shortcut, &QShortcut::activated, percentages_->save_formula_btn(), &QPushButton::click);
}

void FormulaWindow::set_scaling_enabled(bool enabled)
{
    percentages_->set_scaling_enabled(enabled);
    production_->set_rescale_enabled(enabled);
}

void FormulaWindow::set_ingredient_names(const QStringList &names)
{
    percentages_->set_ingredient_names(names);
}

QString FormulaWindow::formula_name() const
{
    return percentages_->formula_name();
}

MakeBasis FormulaWindow::make_basis() const
{
    return percentages_->make_basis();
}

QString FormulaWindow::make_text() const
{
    return percentages_->make_text();
}

QString FormulaWindow::mixer_capacity_text() const
{
    return percentages_->mixer_capacity_text();
}

double FormulaWindow::starter_hydration() const
{
    return percentages_->starter_hydration();
}

void FormulaWindow::show_settings(const WrittenFormula &formula)
{
    percentages_->show_settings(formula);
    production_->set_input(formula.production);
}

void FormulaWindow::retranslate()
{
    setWindowTitle(formula_text(language_, u"formula_window"));
    formula_tabs_->setTabText(0, formula_text(language_, u"percentages_tab"));
    formula_tabs_->setTabText(1, formula_text(language_, u"production_tab"));
    formula_tabs_->setTabText(2, formula_text(language_, u"costs_tab"));
    formula_tabs_->setTabText(3, label_text(language_, u"label_tab"));
}

void FormulaWindow::show_formula(const BakersFormula &formula, const QString &language)
{
    if (language != language_) {
        language_ = language;
        retranslate();
    }
    formula_ = formula;
    percentages_->show_formula(formula, language);
    show_production();
}

void FormulaWindow::show_production()
{
    production_->show_formula(formula_, language_, percentages_->mixer_capacity_text());
    fit_production_area();
}

void FormulaWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Polished for the screen only now: its widths are the real ones.
    fit_production_area();
}

void FormulaWindow::fit_production_area()
{
    // As wide as its widest line; as tall as it is, within the screen: the
    // window manager's title bar, the tab bar and the margins take the rest.
    // A page on a hidden tab is polished only when first shown; its sizes
    // are the real ones only once it is. Until then the window keeps the
    // first page's width, beside the calculator.
    if (formula_tabs_->currentWidget() != production_area_ && production_area_->minimumWidth() == 0)
        return;
    production_->ensurePolished();
    const QSize wanted = production_->sizeHint();
    int most = wanted.height();
    if (const QScreen *screen = this->screen())
        most = std::min(
            most, screen->availableGeometry().height() - 40 - formula_tabs_->tabBar()->sizeHint().height() - 40);
    const int width = wanted.width() + production_area_->verticalScrollBar()->sizeHint().width();
    if (production_area_->minimumWidth() != width || production_area_->minimumHeight() != most) {
        production_area_->setMinimumSize(width, std::max(0, most));
        grow_to_fit();
    }
}

void FormulaWindow::grow_to_fit()
{
    const QRect before = geometry();
    adjustSize();
    // Placed to the left of the main window, it grows leftwards, so it
    // does not come to cover the calculator.
    const QWidget *main_window = parentWidget();
    if (isVisible() && main_window && before.right() < main_window->geometry().left()) {
        const int grown = geometry().width() - before.width();
        if (grown > 0)
            move(std::max(0, pos().x() - grown), pos().y());
    }
}

} // namespace corvalen
