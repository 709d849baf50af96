#include "ui/desktop.h"
#include "ui/startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    corvalen::QtDesktop desktop;
    return corvalen::run_corvalen(desktop, QCoreApplication::applicationDirPath());
}
