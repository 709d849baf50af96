#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

class QDialog;

namespace corvalen {

// Qt drops the window manager's close request for a window that a modal
// dialog blocks, so while a file dialog or a question was open the main
// window could not be closed at all. While it lives, this watches for that
// request on the main window above dialog: it cancels the dialog and, once
// the dialog is gone and control is back in the event loop, closes the main
// window, which ends the program as any close does.
class CloseThroughModal final : public QAbstractNativeEventFilter {
public:
    explicit CloseThroughModal(QDialog *dialog);
    ~CloseThroughModal() override;
    CloseThroughModal(const CloseThroughModal &) = delete;
    CloseThroughModal &operator=(const CloseThroughModal &) = delete;

    // Whether the main window was asked to close while the dialog was open.
    [[nodiscard]] bool requested() const { return requested_; }

    // What a close request of the main window does: cancel the dialog now,
    // close the main window later. The native filter calls it; it is public
    // so a test without a window system can stand in for the window manager.
    void request_close();

    bool nativeEventFilter(const QByteArray &event_type, void *message, qintptr *result) override;

    // The outermost window above widget: the program's main window.
    static QWidget *main_window_of(QWidget *widget);

private:
    QPointer<QDialog> dialog_;
    QPointer<QWidget> main_window_;
    quint32 protocols_atom_ = 0;
    quint32 delete_atom_ = 0;
    bool requested_ = false;
};

} // namespace corvalen
