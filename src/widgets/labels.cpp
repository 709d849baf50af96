#include "widgets/labels.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;

QLabel *make_plain_label(QWidget *parent, const QString &text, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    if (!name.isEmpty())
        label->setObjectName(name);
    set_plain_text(label, text);
    return label;
}

void set_plain_text(QLabel *label, const QString &text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(label->buddy() ? QString(text).replace(u'&', u"&&"_s) : text);
}

void set_wrapping_field_label(QLabel *label, const QString &text)
{
    constexpr QChar no_break_space{0x00A0};
    constexpr QChar no_break_hyphen{0x2011};
    QString shown = text;
    // A hyphen inside a word and the spaces around a multiplication sign
    // hold; so does the space before a closing colon.
    static const QRegularExpression inner_hyphen(u"(?<=\\w)-(?=\\w)"_s, QRegularExpression::UseUnicodePropertiesOption);
    shown.replace(inner_hyphen, QString(no_break_hyphen));
    shown.replace(u" ×"_s, QString(no_break_space) + u'×');
    shown.replace(u"× "_s, u"×"_s + no_break_space);
    if (shown.endsWith(u" :"_s))
        shown[shown.size() - 2] = no_break_space;
    set_plain_text(label, shown);
    // A label of a fixed width is held as tall as its lines: a window sized
    // from its page's hint would otherwise cut the last one.
    if (label->wordWrap() && label->minimumWidth() == label->maximumWidth())
        label->setMinimumHeight(std::max(0, label->heightForWidth(label->maximumWidth())));
    if (QWidget *field = label->buddy())
        field->setAccessibleName(text);
}

void fit_wrapped_label(QLabel *label, int wrap_width)
{
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    // Break the text as the label will draw it, then measure the lines.
    const int margin = 2 * label->margin() + label->contentsMargins().left() + label->contentsMargins().right();
    QTextLayout layout(label->text(), label->font());
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal widest = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap_width - margin);
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout.endLayout();

    const int width = std::min(wrap_width, static_cast<int>(std::ceil(widest)) + margin);
    label->setFixedWidth(width);
    label->setFixedHeight(label->heightForWidth(width));
}

} // namespace corvalen
