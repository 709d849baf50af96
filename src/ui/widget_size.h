#pragma once

class QLineEdit;

namespace corvalen {

// Gives a one-line field the width of n average characters of its font,
// plus the style's frame and text margins.
void set_width_in_characters(QLineEdit *field, int characters);

} // namespace corvalen
