/*
 * Starts the program: the signal is ignored before any other work, and the QApplication exists
 * before the desktop and the window.
 */
#include "app/startup.h"
#include "widgets/desktop.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    corvalen::ignore_file_size_signal();
    QApplication application(argc, argv);
    corvalen::QtDesktop desktop;
    return corvalen::run_corvalen(desktop, QCoreApplication::applicationDirPath(),
        corvalen::AppOptions{.required_libraries = corvalen::required_libraries()});
}
