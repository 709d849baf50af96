// bare_window: a Qt program that does nothing but show one notice titled
// "Info", the yardstick for the program's start-up in
// bench/start_to_notice.sh.

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMessageBox notice(QMessageBox::Information, QStringLiteral("Info"), QStringLiteral("Ready"));
    notice.show();
    return QApplication::exec();
}
