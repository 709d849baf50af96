#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace corvalen {

// A label that shows its text exactly as given: no rich-text guess, so a
// name from a data file or a path can neither format nor load anything.
QLabel *make_plain_label(QWidget *parent, const QString &text, const QString &name = {});

// Sets a label's text as plain text. A label that names a field (its buddy)
// turns "&" into a mnemonic, so there every "&" is doubled to show as itself.
void set_plain_text(QLabel *label, const QString &text);

// Sets the text of a label that names a field, for a label that wraps: the
// text breaks between words, never inside a term ("roll-in", "× 3") nor
// before its closing colon. A screen reader still hears the text as written,
// through the field's accessible name.
void set_wrapping_field_label(QLabel *label, const QString &text);

// Wraps a label's lines at wrap_width pixels, centred, and gives the label
// the width of its longest line and the height of all its lines, so a
// window sized from its layout shows every line whole.
void fit_wrapped_label(QLabel *label, int wrap_width);

} // namespace corvalen
