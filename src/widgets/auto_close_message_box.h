#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace corvalen {

// A notice that closes itself after a duration. While it is open it keeps
// input away from the program's other windows.
class AutoCloseMessageBox {
public:
    AutoCloseMessageBox(QWidget *main_window, const QString &title, const QString &message, int duration_ms = 3000);
    ~AutoCloseMessageBox();
    AutoCloseMessageBox(const AutoCloseMessageBox &) = delete;
    AutoCloseMessageBox &operator=(const AutoCloseMessageBox &) = delete;

    // Releases the grab and destroys the window; later calls do nothing.
    void close();
    [[nodiscard]] bool is_open() const { return top && !closed_; }

    QPointer<QWidget> top;

private:
    bool closed_ = false;
};

} // namespace corvalen
