#pragma once

class QFontMetrics;
class QLineEdit;

namespace corvalen {

// The width of one character when widths are counted in characters.
int character_width(const QFontMetrics &metrics);

// Gives a one-line field the width of n average characters of its font,
// plus the style's frame and text margins.
void set_width_in_characters(QLineEdit *field, int characters);

} // namespace corvalen
