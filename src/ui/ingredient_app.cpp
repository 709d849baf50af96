#include "ui/ingredient_app.h"

#include "widgets/auto_close_message_box.h"
#include "widgets/labels.h"
#include "widgets/language_menu.h"
#include "widgets/qt_translations.h"
#include "widgets/widget_size.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

QFrame *make_frame(QWidget *parent, const QString &name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

// A row of controls left to right, each with 5 px on its left and right.
QHBoxLayout *make_row(QWidget *row, int top = 0, int bottom = 0)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(5, top, 5, bottom);
    layout->setSpacing(10);
    return layout;
}

} // namespace

IngredientApp::IngredientApp(
    QWidget *root_window, const Catalogue &catalogue, Desktop &desktop, const AppOptions &options)
    : GridAccess(root_window)
    , root(root_window)
    , language(u"FR"_s)
    , catalogue_(catalogue)
    , desktop_(desktop)
    , options_(options)
{
    translations_ = new QtTranslations(this);
    translations_->load(language);

    auto *main_layout = new QVBoxLayout(root);
    main_layout->setContentsMargins(0, 0, 0, 0);
    main_layout->setSpacing(0);
    // The window takes its size only once the grid fits the screen: a window
    // manager moves a window that grows past the screen up, off its top.
    main_layout->setSizeConstraint(QLayout::SetNoConstraint);

    input_frame = make_frame(root, u"input_frame"_s);
    button_frame = make_frame(root, u"button_frame"_s);
    total_frame = make_frame(root, u"total_frame"_s);
    rescale_frame = make_frame(root, u"rescale_frame"_s);
    const std::pair<QFrame *, QMargins> sections[] = {
        {input_frame, QMargins(10, 10, 10, 10)},
        {button_frame, QMargins(0, 5, 0, 5)},
        {total_frame, QMargins(0, 5, 0, 5)},
        {rescale_frame, QMargins(0, 10, 0, 10)},
    };
    QList<QWidget *> sections_to_show;
    for (const auto &[frame, margins] : sections) {
        // Each section's padding lies outside its frame.
        auto *holder = new QWidget(root);
        auto *holder_layout = new QVBoxLayout(holder);
        holder_layout->setContentsMargins(margins);
        holder_layout->addWidget(frame, 0, Qt::AlignHCenter);
        main_layout->addWidget(holder, 0, Qt::AlignHCenter);
        // Hidden while the controls are built: each control added to a
        // visible window would lay the whole window out again. The padding
        // around it shows, so the empty window has its usual small size.
        frame->hide();
        sections_to_show << frame;
    }

    root->show();
    check_and_install_libraries(root);

    create_language_menu();
    create_input_fields();
    create_recipe_section();
    create_total_display();
    create_rescale_section();
    update_language();

    sections_to_show << language_frame;
    for (QWidget *section : sections_to_show)
        section->show();
    set_tab_order();
    fit_grid_to_screen();
}

IngredientApp::~IngredientApp() = default;

namespace {

// Nested layouts pass their new size hints up through posted requests;
// deliver those (layout work only, no window events) before measuring.
void deliver_layout_requests()
{
    for (int depth = 0; depth < 6; ++depth)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Every language has its entry in the catalogue; an unknown code gets an
// empty table rather than a crash.
template <typename Table> const typename Table::mapped_type &entry_or_empty(const Table &table, const QString &code)
{
    static const typename Table::mapped_type empty;
    const auto *found = table.find(code);
    return found ? *found : empty;
}

} // namespace

const NameList &IngredientApp::get_ingredients() const
{
    return entry_or_empty(catalogue_.INGREDIENTS, language);
}

const ConversionTable &IngredientApp::get_conversions() const
{
    return entry_or_empty(catalogue_.CONVERSIONS, language);
}

const NameList &IngredientApp::get_recipe_names() const
{
    return entry_or_empty(catalogue_.RECIPE_NAMES, language);
}

const Catalogue &IngredientApp::catalogue() const
{
    return catalogue_;
}

const QString &IngredientApp::current_language() const
{
    return language;
}

QWidget *IngredientApp::main_window() const
{
    return root;
}

QLineEdit *IngredientApp::total_field() const
{
    return total_entry;
}

void IngredientApp::check_and_install_libraries(QWidget *window)
{
    for (const QString &library : options_.required_libraries) {
        AutoCloseMessageBox notice(
            window, u"Info"_s, u"Corvalen - %1 found"_s.arg(library), options_.notice_duration_ms);
        QCoreApplication::processEvents();
        while (notice.is_open())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void IngredientApp::create_language_menu()
{
    language_frame = make_frame(root, u"language_frame"_s);
    language_frame->hide(); // shown once the window is complete
    auto *section_layout = new QVBoxLayout(language_frame);
    section_layout->setContentsMargins(0, 5, 0, 5);
    section_layout->setSpacing(0);

    top_frame = make_frame(language_frame, u"top_frame"_s);
    auto *bar = make_row(top_frame);
    language_label = make_plain_label(top_frame, text(language, u"language_label"_s), u"language_label"_s);
    language_menu = new LanguageMenu(top_frame);
    language_menu->setObjectName(u"language_menu"_s);
    language_menu->addItems(LANGUAGE_DISPLAY_NAMES);
    language_menu->setEditable(false);
    // Ten characters of text; the entries have no icons to make room for.
    language_menu->setMinimumContentsLength(10);
    language_menu->setIconSize(QSize(0, 0));
    language_menu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The selector agrees with the French start texts, rather than showing
    // "English" above them.
    for (const auto &[display_name, code] : language_map) {
        if (code == language)
            language_menu->setCurrentText(display_name);
    }
    language_label->setBuddy(language_menu);
    mail_btn = make_button(top_frame, u"mail_btn"_s, u"Mail"_s);
    bar->addWidget(language_label);
    bar->addWidget(language_menu);
    bar->addWidget(mail_btn);

    auto *bottom = new QWidget(language_frame);
    bottom->setObjectName(u"bottom_row"_s);
    auto *bottom_row = make_row(bottom, 10, 0);
    pdf_btn = make_button(bottom, u"pdf_btn"_s, u"PDF"_s);
    print_btn = make_button(bottom, u"print_btn"_s, u"PRINT"_s);
    close_btn = make_button(bottom, u"close_btn"_s);
    bottom_row->addWidget(pdf_btn);
    bottom_row->addWidget(print_btn);
    bottom_row->addWidget(close_btn);

    section_layout->addWidget(top_frame, 0, Qt::AlignHCenter);
    section_layout->addWidget(bottom, 0, Qt::AlignHCenter);
    root->layout()->addWidget(language_frame);
    root->layout()->setAlignment(language_frame, Qt::AlignHCenter);

    buttons << mail_btn << pdf_btn << print_btn;

    connect(language_menu, &QComboBox::activated, this, &IngredientApp::on_language_select);
    connect(mail_btn, &QPushButton::clicked, this, &IngredientApp::send_email);
    connect(pdf_btn, &QPushButton::clicked, this, &IngredientApp::generate_pdf);
    connect(print_btn, &QPushButton::clicked, this, &IngredientApp::print_document);
    connect(close_btn, &QPushButton::clicked, root, &QWidget::close);
}

void IngredientApp::create_recipe_section()
{
    auto *section_layout = new QVBoxLayout(button_frame);
    section_layout->setContentsMargins(0, 0, 0, 0);
    section_layout->setSpacing(0);

    auto *recipe_row = new QWidget(button_frame);
    recipe_row->setObjectName(u"recipe_row"_s);
    auto *recipe_layout = make_row(recipe_row, 5, 5);
    recipe_label = make_plain_label(recipe_row, {}, u"recipe_label"_s);
    choose_btn = make_button(recipe_row, u"choose_btn"_s);
    recipe_layout->addWidget(recipe_label);
    recipe_layout->addWidget(choose_btn);

    auto *action_row = new QWidget(button_frame);
    action_row->setObjectName(u"action_row"_s);
    auto *action_layout = make_row(action_row, 5, 5);
    calc_btn = make_button(action_row, u"calc_btn"_s);
    reset_btn = make_button(action_row, u"reset_btn"_s);
    action_layout->addWidget(calc_btn);
    action_layout->addWidget(reset_btn);

    section_layout->addWidget(recipe_row, 0, Qt::AlignHCenter);
    section_layout->addWidget(action_row, 0, Qt::AlignHCenter);

    buttons << choose_btn << calc_btn << reset_btn;

    connect(choose_btn, &QPushButton::clicked, this, &IngredientApp::open_recipe_window);
    connect(calc_btn, &QPushButton::clicked, this, &IngredientApp::calculate_total);
    connect(reset_btn, &QPushButton::clicked, this, &IngredientApp::reset_values);
}

void IngredientApp::create_total_display()
{
    auto *grid = new QGridLayout(total_frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    total_label = make_plain_label(total_frame, {}, u"total_label"_s);
    total_entry = new QLineEdit(total_frame);
    total_entry->setObjectName(u"total_entry"_s);
    total_entry->setFont(QFont(u"Arial"_s, 12));
    set_width_in_characters(total_entry, 20);
    total_entry->setReadOnly(true);
    total_label->setBuddy(total_entry);
    total_var.bind(total_entry);
    grid->addWidget(total_label, 0, 0, Qt::AlignLeft);
    grid->addWidget(total_entry, 0, 1);
}

void IngredientApp::create_rescale_section()
{
    auto *grid = new QGridLayout(rescale_frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    newtotal_label = make_plain_label(rescale_frame, {}, u"newtotal_label"_s);
    newtotal_entry = new QLineEdit(rescale_frame);
    newtotal_entry->setObjectName(u"newtotal_entry"_s);
    set_width_in_characters(newtotal_entry, 10);
    newtotal_entry->setReadOnly(true);
    newtotal_label->setBuddy(newtotal_entry);
    newtotal_var.bind(newtotal_entry);
    rescale_btn = make_button(rescale_frame, u"rescale_btn"_s);
    grid->addWidget(newtotal_label, 0, 0);
    grid->addWidget(newtotal_entry, 0, 1);
    // Only the button has room on its sides.
    auto *button_cell = new QHBoxLayout;
    button_cell->setContentsMargins(5, 0, 5, 0);
    button_cell->addWidget(rescale_btn);
    grid->addLayout(button_cell, 0, 2);

    buttons << rescale_btn;

    connect(rescale_btn, &QPushButton::clicked, this, &IngredientApp::open_multiplication_window);
}

void IngredientApp::update_language()
{
    root->setWindowTitle(text(language, u"title"_s));
    calc_btn->setText(text(language, u"calculate"_s));
    reset_btn->setText(text(language, u"reset"_s));
    choose_btn->setText(text(language, u"choose_button"_s));
    set_plain_text(recipe_label, text(language, u"recipe_label"_s));
    close_btn->setText(text(language, u"close"_s));
    set_plain_text(total_label, text(language, u"total"_s));
    set_plain_text(newtotal_label, text(language, u"newtotal"_s));
    rescale_btn->setText(text(language, u"rescale"_s));
    set_plain_text(language_label, text(language, u"language_label"_s));
}

void IngredientApp::set_tab_order()
{
    // Controls take the focus in the order they were created: the language
    // bar first, then down the grid and the sections below it. Only the
    // language bar and the bottom row move to the end, where they are laid
    // out; a few moves, whatever the number of rows.
    const QList<QWidget *> order{rescale_btn, language_menu, mail_btn, pdf_btn, print_btn, close_btn};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void IngredientApp::fit_grid_to_screen()
{
    const QScreen *screen = root->screen();
    if (!screen) {
        root->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        settle_layout();
        return;
    }
    deliver_layout_requests();
    root->layout()->activate();
    const int available = screen->availableGeometry().height();
    // Room for the window manager's title bar and frame.
    constexpr int decoration = 40;
    const int excess = root->sizeHint().height() + decoration - available;
    if (excess <= 0) {
        root->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        settle_layout();
        return;
    }

    // Too tall for this screen: the grid scrolls instead of the window
    // running off the bottom.
    QWidget *holder = input_frame->parentWidget();
    auto *holder_layout = holder->layout();
    holder_layout->removeWidget(input_frame);
    auto *scroll = new QScrollArea(holder);
    scroll->setObjectName(u"input_scroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the fields inside take the focus
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    const int grid_height = input_frame->sizeHint().height();
    scroll->setWidget(input_frame);
    scroll->setFixedHeight(std::max(100, grid_height - excess));
    holder_layout->addWidget(scroll);
    holder_layout->setAlignment(scroll, Qt::AlignHCenter);
    // Added to a visible window, it would otherwise be shown only later and
    // left out of the measurement below.
    scroll->show();
    fit_grid_width();
    root->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    settle_layout();
}

void IngredientApp::fit_grid_width()
{
    auto *scroll = root->findChild<QScrollArea *>(u"input_scroll"_s);
    if (!scroll)
        return;
    // The grid's names change with the language; the scrolled grid keeps
    // its full width so no name is cut.
    deliver_layout_requests();
    scroll->setFixedWidth(input_frame->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
}

void IngredientApp::settle_layout()
{
    deliver_layout_requests();
    root->layout()->activate();
    // adjustSize would hold a window to two thirds of the screen.
    root->resize(root->sizeHint());
}

} // namespace corvalen
