#pragma once

#include <QComboBox>

namespace corvalen {

// The language selector. A switch renames the extra rows and drops the names
// typed there, so only a deliberate pick switches: a choice in the open
// list. A wheel turned while scrolling past it, or a key pressed while the
// list is closed, never changes the language; such a key opens the list.
class LanguageMenu : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace corvalen
