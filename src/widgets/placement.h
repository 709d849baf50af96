#pragma once

class QWidget;

namespace corvalen {

// Moves a window beside the main window, so both can be read at once: to its
// left when there is room, else to its right; with room on neither side,
// against the edge of the screen on the wider side, so it covers as little
// as it can.
void place_beside(QWidget *window, const QWidget *main_window);

} // namespace corvalen
