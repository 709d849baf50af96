#pragma once

#include <QCloseEvent>
#include <QFrame>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include <functional>
#include <utility>

namespace corvalen {

// A top-level child window of the main window whose close request (from the
// window manager) runs the owner's close handler instead of closing directly.
// It is a dialog-type window, so the window manager learns that it belongs to
// the main window (transient for it): kept above it and out of the task bar.
class SubWindow : public QWidget {
public:
    SubWindow(QWidget *main_window, std::function<void()> on_close_request)
        : QWidget(main_window, Qt::Dialog), on_close_request_(std::move(on_close_request))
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
        // The handler may destroy this window, and clear the handler with it.
        if (const auto handler = on_close_request_)
            handler();
    }

private:
    std::function<void()> on_close_request_;
};

// Raises an open sub-window above the others; false when none is open.
inline bool raise_if_open(const QPointer<QWidget> &window)
{
    if (!window)
        return false;
    window->raise();
    window->activateWindow();
    return true;
}

struct FramedWindow {
    SubWindow *window;
    QFrame *frame;
};

// A new sub-window holding one frame, with the frame's 10 px of padding
// laid outside it, in the window.
inline FramedWindow make_framed_window(
    QWidget *main_window, const QString &name, const QString &title, std::function<void()> on_close_request)
{
    auto *window = new SubWindow(main_window, std::move(on_close_request));
    window->setObjectName(name);
    window->setWindowTitle(title);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *frame = new QFrame(window);
    frame->setObjectName(name.chopped(QStringLiteral("window").size()) + QStringLiteral("frame"));
    layout->addWidget(frame, 0, Qt::AlignTop | Qt::AlignHCenter);
    return {window, frame};
}

// Centres a sub-window on the main window, kept inside the main window's
// screen, so it opens where the user is looking.
inline void place_near(QWidget *window, const QWidget *main_window)
{
    const QScreen *screen = main_window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QPoint centre = main_window->frameGeometry().center();
    const int x = std::clamp(
        centre.x() - window->width() / 2, area.left(), std::max(area.left(), area.right() - window->width()));
    const int y = std::clamp(
        centre.y() - window->height() / 2, area.top(), std::max(area.top(), area.bottom() - window->height()));
    window->move(x, y);
}

} // namespace corvalen
