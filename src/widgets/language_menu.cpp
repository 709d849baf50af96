#include "widgets/language_menu.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace corvalen {

void LanguageMenu::wheelEvent(QWheelEvent *event)
{
    // Left to the window around it, which may scroll.
    event->ignore();
}

void LanguageMenu::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        QComboBox::keyPressEvent(event);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        // Keys that would move the shown entry open the list instead, where
        // the choice is made.
        showPopup();
        event->accept();
        return;
    default:
        // Typing a letter would jump to an entry and switch at once.
        event->accept();
        return;
    }
}

} // namespace corvalen
