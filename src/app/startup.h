#pragma once

#include "ui/app_options.h"

#include <QString>
#include <QStringList>

namespace corvalen {

class Desktop;

// The components the start-up check names: Qt and the PDF library.
QStringList required_libraries();

// The program: builds the catalogue from data_dir, then runs the main window
// until it is destroyed. Returns the exit status: 1 after a data-file
// failure (reported in English through the desktop), 0 otherwise.
int run_corvalen(Desktop &desktop, const QString &data_dir, const AppOptions &options = {});

} // namespace corvalen
