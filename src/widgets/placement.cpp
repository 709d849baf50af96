/*
 * Works out one position from the screen's available area and both windows' outer sizes, then
 * moves the window once; when the main window has no screen, the window stays put.
 */
#include "widgets/placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace corvalen {

void place_beside(QWidget *window, const QWidget *main_window)
{
    const QScreen *screen = main_window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect main = main_window->frameGeometry();
    // The window manager's frame: as wide around this window as around the main one.
    const QSize size = window->sizeHint() + (main.size() - main_window->size());
    constexpr int gap = 10;
    const int left = main.left() - gap - size.width();
    // QRect's right() is the last pixel inside, hence the + 1: a main window at 300, 800 wide,
    // ends at 1099, so right is 1110.
    const int right = main.right() + 1 + gap;
    int x = left;
    if (left < area.left()) {
        if (right + size.width() <= area.right() + 1)
            x = right;
        else if (main.left() - area.left() >= area.right() - main.right())
            x = area.left();
        else
            x = std::max(area.left(), area.right() + 1 - size.width());
    }
    // The inner max keeps clamp's bounds in order when the window is taller than the area; its top
    // then stays visible.
    const int y = std::clamp(main.top(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    window->move(x, y);
}

} // namespace corvalen
