#include "app/startup.h"

#include "catalogue/catalogue.h"
#include "formula/formula_desk.h"
#include "formula/plan_desk.h"
#include "sharing/recipe_sheet.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <new>

namespace corvalen {

using namespace Qt::StringLiterals;

void ignore_file_size_signal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

QStringList required_libraries()
{
    return {u"Qt "_s + QString::fromLatin1(qVersion()), u"libharu "_s + pdf_library_version()};
}

namespace {

// The address space the main window takes for each grid row, measured with
// 100,000 rows, where the window took about 11 KB a row.
constexpr std::size_t WINDOW_BYTES_PER_ROW = 10 * 1024;

// Whether the window for this many rows can be had. Qt's widgets do not
// survive a failed allocation inside their own constructors (a connect with
// no memory crashes), so the room is asked for before the first one is made.
bool room_for_window(qsizetype rows)
{
    void *volatile probe = std::malloc(static_cast<std::size_t>(rows) * WINDOW_BYTES_PER_ROW);
    const bool room = probe != nullptr;
    std::free(probe);
    return room;
}

} // namespace

MainWindowParts build_main_window(
    QWidget *root, const Catalogue &catalogue, Desktop &desktop, const AppOptions &options)
{
    auto *app = new IngredientApp(root, catalogue, desktop, options); // owned by the window
    auto *formula_desk = new FormulaDesk(*app, desktop); // owned by the controller
    auto *plan_desk = new PlanDesk(*app, desktop);
    // The plan is one more item of the fields' menu, after the formula's.
    QObject::connect(formula_desk, &FormulaDesk::field_menu_opening, plan_desk, &PlanDesk::add_menu_item);
    return {app, formula_desk, plan_desk};
}

int run_corvalen(Desktop &desktop, const QString &data_dir, const AppOptions &options)
{
    Catalogue catalogue;
    try {
        catalogue = build_catalogue(data_dir);
        check_catalogue_for_grid(catalogue);
    } catch (const DataFileError &failure) {
        // No language is chosen yet: start-up failures are always in English.
        desktop.error(nullptr, text(u"EN"_s, u"error_title"_s), failure.message());
        return 1;
    }

    const QString no_memory = u"There is not enough memory to build the main window for this catalogue."_s;
    if (!room_for_window(catalogue.INGREDIENTS.value(KEY_LANGUAGE).size() + EXTRA_INGREDIENTS.size())) {
        catalogue = Catalogue(); // the box needs room
        desktop.error(nullptr, text(u"EN"_s, u"error_title"_s), no_memory);
        return 1;
    }

    auto *root = new QWidget;
    root->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(root, &QObject::destroyed, qApp, &QCoreApplication::quit);
    root->setObjectName(u"root"_s);
    try {
        build_main_window(root, catalogue, desktop, options);
    } catch (const std::bad_alloc &) {
        // A catalogue too large for the memory at hand: say so, rather than
        // let the exception end the program with no word. Qt's widgets are
        // not exception-safe (a widget cut short leaves its parent holding a
        // dangling child), so the half-built window is never touched again
        // and the program ends here. The catalogue goes first: the box needs
        // room.
        catalogue = Catalogue();
        desktop.error(nullptr, text(u"EN"_s, u"error_title"_s), no_memory);
        std::_Exit(1);
    }
    return QApplication::exec();
}

} // namespace corvalen
