#pragma once

#include <QCloseEvent>
#include <QWidget>

#include <functional>
#include <utility>

namespace corvalen {

// A top-level child window of the main window whose close request (from the
// window manager) runs the owner's close handler instead of closing directly.
class SubWindow : public QWidget {
public:
    SubWindow(QWidget *main_window, std::function<void()> on_close_request)
        : QWidget(main_window, Qt::Window), on_close_request_(std::move(on_close_request))
    {
    }

    // Hides at once and deletes once control is back in the event loop, so
    // a handler running inside the window may close it safely.
    void destroy_window()
    {
        on_close_request_ = nullptr;
        hide();
        deleteLater();
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        if (on_close_request_)
            on_close_request_();
    }

private:
    std::function<void()> on_close_request_;
};

} // namespace corvalen
