#pragma once

#include <QString>

class QFontMetrics;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvalen {

// The width of one character when widths are counted in characters.
int character_width(const QFontMetrics &metrics);

// Gives a one-line field the width of n average characters of its font,
// plus the style's frame and text margins.
void set_width_in_characters(QLineEdit *field, int characters);

// A named one-line field of the given width, holding text, showing its start.
QLineEdit *make_text_field(QWidget *parent, const QString &name, int characters, const QString &text);

// A named push button, with a caption that no language changes (else its
// window names it), that Enter in a field of its window does not press.
QPushButton *make_button(QWidget *parent, const QString &name, const QString &caption = {});

// Shows text on a button that opens a menu: whole within the given number
// of characters, else cut with "…", whole in its tooltip; wide enough for
// the menu's arrow beside it. An "&" shows as itself.
void set_menu_button_text(QPushButton *button, const QString &text, int characters);

} // namespace corvalen
