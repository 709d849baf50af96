#pragma once

#include "ui/app_options.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace corvalen {

class Desktop;
class FormulaDesk;
class IngredientApp;
class PlanDesk;
struct Catalogue;

// Lets a write past the file-size limit (RLIMIT_FSIZE, a full quota) fail
// with EFBIG, which the atomic write reports in a box, the old file kept,
// instead of ending the program by SIGXFSZ. The program calls it first.
void ignore_file_size_signal();

// The components the start-up check names: Qt and the PDF library.
QStringList required_libraries();

// The main window's controller and the desks of the features that have one,
// all owned by the main window.
struct MainWindowParts {
    IngredientApp *app = nullptr;
    FormulaDesk *formula_desk = nullptr;
    PlanDesk *plan_desk = nullptr;
};

// Builds the main window in root as the program does: the controller, then
// each desk, which offers its feature in the controller's controls.
MainWindowParts build_main_window(
    QWidget *root, const Catalogue &catalogue, Desktop &desktop, const AppOptions &options);

// The program: builds the catalogue from data_dir, then runs the main window
// until it is destroyed. Returns the exit status: 1 after a data-file
// failure (reported in English through the desktop), 0 otherwise.
int run_corvalen(Desktop &desktop, const QString &data_dir, const AppOptions &options = {});

} // namespace corvalen
