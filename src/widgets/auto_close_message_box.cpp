#include "widgets/auto_close_message_box.h"

#include "widgets/labels.h"
#include "widgets/sub_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace corvalen {

AutoCloseMessageBox::AutoCloseMessageBox(
    QWidget *main_window, const QString &title, const QString &message, int duration_ms)
{
    auto *window = new SubWindow(main_window);
    QObject::connect(window, &SubWindow::close_requested, window, [this] { close(); });
    top = window;
    window->setObjectName(QStringLiteral("notice"));
    window->setWindowTitle(title);
    window->setFixedSize(300, 100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const int w = window->width();
    const int h = window->height();
    const QRect screen = window->screen()->geometry();
    window->setGeometry(screen.width() / 2 - w / 2, screen.height() / 2 - h / 2, w, h);
    window->setWindowModality(Qt::ApplicationModal);

    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 20, 0, 20);
    auto *label = make_plain_label(window, message, QStringLiteral("notice_label"));
    fit_wrapped_label(label, 250);
    layout->addWidget(label, 0, Qt::AlignTop | Qt::AlignHCenter);
    window->show();

    // The window is the timer's context: once it is gone the timer does nothing.
    QTimer::singleShot(duration_ms, window, [this] { close(); });
}

AutoCloseMessageBox::~AutoCloseMessageBox()
{
    delete top.data();
}

void AutoCloseMessageBox::close()
{
    if (closed_ || !top)
        return;
    closed_ = true;
    // Hiding ends the grab; the window must stay modal until then, or Qt
    // keeps counting it as a modal window and blocks the main window.
    top->hide();
    // Deleted by the destructor or by the event loop, never inside one of its
    // own handlers.
    top->deleteLater();
}

} // namespace corvalen
