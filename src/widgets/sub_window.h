#pragma once

#include <QWidget>

class QCloseEvent;
class QFrame;

namespace corvalen {

// A top-level child window of the main window whose close request (from the
// window manager) is reported by close_requested instead of closing it
// directly. It is a dialog-type window, so the window manager learns that it
// belongs to the main window (transient for it): kept above it and out of
// the task bar.
class SubWindow : public QWidget {
    Q_OBJECT

public:
    // A window named for its attribute, with a title; no name or title for
    // one that is neither.
    explicit SubWindow(QWidget *main_window, const QString &name = {}, const QString &title = {});

    // Hides at once and deletes once control is back in the event loop, so
    // a handler running inside the window may close it safely. It reports
    // nothing more.
    void destroy_window();

    // Raises the window above the others and gives it the input.
    void raise_above_others();

    // Centres the window on the main window, kept inside the main window's
    // screen, so it opens where the user is looking, and shows it.
    void show_over(const QWidget *main_window);

Q_SIGNALS:
    // The user asked to close the window: the window manager's close, or a
    // Cancel button of the window.
    void close_requested();

protected:
    void closeEvent(QCloseEvent *event) override;

    // A new frame holding the window's controls, named for the window
    // ("mult_window" holds "mult_frame"), with 10 px of padding laid outside
    // it, in the window.
    QFrame *add_frame();

    // Not resizable, at the frame's laid-out size with 20 px more across and
    // extra_height more down.
    void fix_size_to(QFrame *frame, int extra_height);

private:
    bool destroyed_ = false;
};

} // namespace corvalen
