#include "widgets/widget_size.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace corvalen {

int character_width(const QFontMetrics &metrics)
{
    // The font's average character is often narrower than its letters and
    // digits in use; the width of "0", the classic measure of a field's
    // characters, keeps a default name such as "supplémentaire 1" whole.
    return std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
}

void set_width_in_characters(QLineEdit *field, int characters)
{
    const QFontMetrics metrics(field->font());
    const QMargins margins = field->textMargins();
    // QLineEdit keeps two pixels of room on each side of its text.
    const int text_width = character_width(metrics) * characters + margins.left() + margins.right() + 4;
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth
        = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QSize size
        = field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text_width, metrics.height()), field);
    field->setFixedWidth(size.width());
}

QLineEdit *make_text_field(QWidget *parent, const QString &name, int characters, const QString &text)
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setCursorPosition(0);
    set_width_in_characters(field, characters);
    return field;
}

QPushButton *make_button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void set_menu_button_text(QPushButton *button, const QString &text, int characters)
{
    const QFontMetrics metrics = button->fontMetrics();
    const QString shown = metrics.elidedText(text, Qt::ElideRight, characters * character_width(metrics));
    button->setText(QString(shown).replace(u'&', QStringLiteral("&&")));
    button->setToolTip(text);
    // The style draws the menu's arrow over the text's end unless made room for.
    button->setMinimumWidth(metrics.horizontalAdvance(shown) + 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin)
        + 2 * button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator));
}

} // namespace corvalen
