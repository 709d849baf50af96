#pragma once

#include <QString>

class QLineEdit;

namespace corvalen {

// A text shown by a read-only display: setting it updates the display at once.
class BoundText {
public:
    explicit BoundText(QString initial) : value_(std::move(initial)) { }
    void bind(QLineEdit *display);
    void set(const QString &value);
    [[nodiscard]] const QString &get() const { return value_; }

private:
    QString value_;
    QLineEdit *display_ = nullptr;
};

} // namespace corvalen
