/*
 * Leaves closing to the window's owner: closeEvent refuses each request and emits a signal, and
 * destroy_window is what takes the window away. A derived window calls add_frame, fills the frame,
 * then calls fix_size_to; show_over comes after, since it centres by the current size.
 */
#include "widgets/sub_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalen {

SubWindow::SubWindow(QWidget *main_window, const QString &name, const QString &title) : QWidget(main_window, Qt::Dialog)
{
    setObjectName(name);
    setWindowTitle(title);
}

void SubWindow::destroy_window()
{
    // Set first, because a close event can still arrive before the deferred deletion; closeEvent
    // then emits nothing.
    destroyed_ = true;
    hide();
    deleteLater();
}

void SubWindow::raise_above_others()
{
    raise();
    activateWindow();
}

void SubWindow::show_over(const QWidget *main_window)
{
    if (const QScreen *screen = main_window->screen()) {
        const QRect area = screen->availableGeometry();
        const QPoint centre = main_window->frameGeometry().center();
        const int x = std::clamp(centre.x() - width() / 2, area.left(), std::max(area.left(), area.right() - width()));
        const int y = std::clamp(centre.y() - height() / 2, area.top(), std::max(area.top(), area.bottom() - height()));
        move(x, y);
    }
    show();
}

void SubWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    if (!destroyed_)
        Q_EMIT close_requested();
}

QFrame *SubWindow::add_frame()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *frame = new QFrame(this);
    // Drops the last six characters unchecked, so the window's name must be set and end in
    // "window".
    frame->setObjectName(objectName().chopped(QStringLiteral("window").size()) + QStringLiteral("frame"));
    layout->addWidget(frame, 0, Qt::AlignTop | Qt::AlignHCenter);
    return frame;
}

void SubWindow::fix_size_to(QFrame *frame, int extra_height)
{
    frame->adjustSize();
    const QSize requested = frame->sizeHint();
    // The 20 is the layout's left and right margins; those above and below must fit in
    // extra_height.
    setFixedSize(requested.width() + 20, requested.height() + extra_height);
}

} // namespace corvalen
