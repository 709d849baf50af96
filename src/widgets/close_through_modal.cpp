/*
 * Watches raw X11 events while a modal dialog is open. The constructor finds the main window and
 * the two atoms that identify a close request, and installs the filter only when it has them all.
 * The filter passes a match to request_close, which rejects the dialog at once and leaves the main
 * window's close to the event loop. Built without xcb, the filter lets everything through.
 */
#include "widgets/close_through_modal.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QTimer>

#include <cstdlib>
#include <memory>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace corvalen {

namespace {

#if QT_CONFIG(xcb)
xcb_connection_t *x11_connection()
{
    // Null without an application object or when Qt runs on another platform than X11.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

quint32 atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie
        = xcb_intern_atom(connection, 1, static_cast<uint16_t>(std::char_traits<char>::length(name)), name);
    // The reply is allocated by xcb with malloc and is the caller's to free.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : 0;
}
#endif

} // namespace

CloseThroughModal::CloseThroughModal(QDialog *dialog) : dialog_(dialog), main_window_(main_window_of(dialog))
{
    // A dialog without a parent is its own outermost window, so there is no main window to watch.
    if (main_window_.isNull() || main_window_.data() == dialog)
        return;
#if QT_CONFIG(xcb)
    xcb_connection_t *connection = x11_connection();
    if (!connection)
        return;
    // Atoms that exist already (Qt uses them): asked without creating them.
    protocols_atom_ = atom(connection, "WM_PROTOCOLS");
    delete_atom_ = atom(connection, "WM_DELETE_WINDOW");
    if (protocols_atom_ != 0 && delete_atom_ != 0)
        QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

CloseThroughModal::~CloseThroughModal()
{
    // The application may be gone already. Removing a filter that was not installed does nothing.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

QWidget *CloseThroughModal::main_window_of(QWidget *widget)
{
    QWidget *outermost = widget;
    // Climbs past window borders, where window() alone would stop at the dialog itself.
    while (outermost && outermost->parentWidget())
        outermost = outermost->parentWidget();
    return outermost ? outermost->window() : nullptr;
}

void CloseThroughModal::request_close()
{
    if (requested_ || main_window_.isNull())
        return;
    // Set before the dialog is rejected, so a repeated request does nothing and the code after
    // exec() finds it set.
    requested_ = true;
    if (!dialog_.isNull())
        dialog_->reject();
    // Closed now, the window would be destroyed under the code that opened
    // the dialog and still waits for its answer.
    QTimer::singleShot(0, main_window_.data(), [window = main_window_] {
        if (!window.isNull())
            window->close();
    });
}

bool CloseThroughModal::nativeEventFilter(const QByteArray &event_type, void *message, qintptr *result)
{
    Q_UNUSED(result)
#if QT_CONFIG(xcb)
    if (event_type != "xcb_generic_event_t" || main_window_.isNull())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit only marks an event sent by another client, as a window manager's is: 161 masked
    // gives 33, a client message.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = static_cast<const xcb_client_message_event_t *>(message);
    // The first data word names the protocol, so other WM_PROTOCOLS messages still reach Qt.
    if (client->format != 32 || client->type != protocols_atom_ || client->data.data32[0] != delete_atom_)
        return false;
    // The attribute is tested first because winId() would create a native window where none
    // exists.
    if (!main_window_->testAttribute(Qt::WA_WState_Created) || client->window != main_window_->winId())
        return false;
    request_close();
    return true;
#else
    Q_UNUSED(event_type)
    Q_UNUSED(message)
    return false;
#endif
}

} // namespace corvalen
