#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace corvalen {

class Desktop;

// How a sheet goes out: saved as a PDF under the name the user gives, or
// printed through the desktop's opener from a temporary file it keeps.
enum class SheetDelivery { Pdf, Print };

// The sheet under a title, as a finished PDF document; nothing, with the
// reason in *error, when it cannot be made.
using SheetRenderer = std::function<std::optional<QByteArray>(const QString &title, QString *error)>;

// Delivers a sheet, as every sheet of the program is delivered: asks for its
// name (PDF) or title (PRINT) with the prompt, in a box titled "PDF" or
// "Print" above parent; renders it under the title (the file name without
// ".pdf", or the title typed); writes it atomically; then says where it was
// saved, or runs the opener on it. Each failure is told in an error box in
// the language; a cancelled or empty answer does nothing.
void deliver_sheet(Desktop &desktop, QWidget *parent, const QString &language, SheetDelivery how, const QString &prompt,
    const SheetRenderer &render);

} // namespace corvalen
