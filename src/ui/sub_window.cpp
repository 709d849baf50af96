/*
 * Turns a close request into a signal, so the owner decides when the window goes and ends it
 * through destroy_window.
 */
#include "ui/sub_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace corvalen {

SubWindow::SubWindow(QWidget *main_window) : QWidget(main_window, Qt::Dialog) { }

void SubWindow::destroy_window()
{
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
        // The inner max keeps clamp's upper bound from falling below its lower one. With an area
        // from 0 to 799 and a width of 900, both bounds are 0 and the window starts at the left
        // edge.
        const int x = std::clamp(centre.x() - width() / 2, area.left(), std::max(area.left(), area.right() - width()));
        const int y = std::clamp(centre.y() - height() / 2, area.top(), std::max(area.top(), area.bottom() - height()));
        move(x, y);
    }
    show();
}

void SubWindow::closeEvent(QCloseEvent *event)
{
    // After destroy_window a late close event is still ignored, but no longer signalled.
    event->ignore();
    if (!destroyed_)
        Q_EMIT close_requested();
}

QFrame *SubWindow::add_frame()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto *frame = new QFrame(this);
    // The object name must be set before this: "mult_window" gives "mult_frame".
    frame->setObjectName(objectName().chopped(QStringLiteral("window").size()) + QStringLiteral("frame"));
    layout->addWidget(frame, 0, Qt::AlignTop | Qt::AlignHCenter);
    return frame;
}

} // namespace corvalen
