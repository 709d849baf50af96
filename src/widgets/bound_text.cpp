/*
 * Holds a text and copies it to the bound display. A text set before bind is kept and shown on
 * binding.
 */
#include "widgets/bound_text.h"

#include <QLineEdit>

namespace corvalen {

void BoundText::bind(QLineEdit *display)
{
    display_ = display;
    display_->setText(value_);
}

void BoundText::set(const QString &value)
{
    value_ = value;
    if (display_)
        display_->setText(value_);
}

} // namespace corvalen
