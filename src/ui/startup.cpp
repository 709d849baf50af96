/*
 * Loads and checks the catalogue, then builds the main window and runs the event loop. A data file
 * failure is shown in a box and ends the run with exit code 1, before the main window exists.
 */
#include "ui/startup.h"

#include "catalogue/catalogue.h"
#include "ui/desktop.h"
#include "ui/ingredient_app.h"

#include <QApplication>
#include <QWidget>

namespace corvalen {

using namespace Qt::StringLiterals;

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

    auto *root = new QWidget;
    root->setAttribute(Qt::WA_DeleteOnClose);
    // Closing the window deletes it, and its destruction is what ends exec() below.
    QObject::connect(root, &QObject::destroyed, qApp, &QCoreApplication::quit);
    root->setObjectName(u"root"_s);
    new IngredientApp(root, catalogue, desktop, options); // owned by the window
    return QApplication::exec();
}

} // namespace corvalen
