#include "app/startup.h"

#include "catalogue/catalogue.h"
#include "sharing/recipe_sheet.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QWidget>

#include <new>

namespace corvalen {

using namespace Qt::StringLiterals;

QStringList required_libraries()
{
    return {u"Qt "_s + QString::fromLatin1(qVersion()), u"libharu "_s + pdf_library_version()};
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

    auto *root = new QWidget;
    root->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(root, &QObject::destroyed, qApp, &QCoreApplication::quit);
    root->setObjectName(u"root"_s);
    try {
        new IngredientApp(root, catalogue, desktop, options); // owned by the window
    } catch (const std::bad_alloc &) {
        // A catalogue too large for the memory at hand: say so, rather than
        // let the exception end the program with no word.
        delete root;
        desktop.error(nullptr, text(u"EN"_s, u"error_title"_s),
            u"There is not enough memory to build the main window for this catalogue."_s);
        return 1;
    }
    return QApplication::exec();
}

} // namespace corvalen
