#pragma once

#include "weights/weights.h"
#include "widgets/sub_window.h"

#include <QList>

class QLineEdit;

namespace corvalen {

// The multiplication window: a new total given as pieces or as a factor.
// Built afresh at each opening, in the language of that moment; it reads
// nothing of the grid and reports Enter by a signal, Cancel and the window
// manager's close by close_requested.
class MultiplicationWindow : public SubWindow {
    Q_OBJECT

public:
    MultiplicationWindow(QWidget *main_window, const QString &language);

    // What the user typed; the total display is the caller's to add.
    [[nodiscard]] MultiplicationInput input() const;

    QList<QLineEdit *> left_entries; // the seven count fields, piece row 0 first
    QList<QLineEdit *> right_entries; // the seven piece-weight fields, beside them
    QLineEdit *multiply_entry = nullptr;
    QLineEdit *divide_entry = nullptr;

Q_SIGNALS:
    void enter_requested();
};

} // namespace corvalen
