#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace corvalen {

// What a recipe sheet shows, top to bottom.
struct RecipeSheet {
    QString title;
    QStringList listing;
    QString total_line;
};

// The sheet as a finished PDF document on A4 pages: the title, the listing
// running on over as many pages as it needs, and the total line under it.
// Nothing, with the reason in *error, when the PDF library fails.
std::optional<QByteArray> render_sheet(const RecipeSheet &sheet, QString *error = nullptr);

// Writes the sheet at path. An existing file there is replaced only by a
// complete sheet, so a failure leaves it as it was. Returns the reason when
// the sheet could not be written.
[[nodiscard]] std::optional<QString> write_sheet(const QString &path, const RecipeSheet &sheet);

// The text in Windows-1252, the encoding the standard fonts draw; a
// character they cannot draw becomes "?".
QByteArray to_win_ansi(QStringView text);

// The version of the PDF library the sheets are written with.
QString pdf_library_version();

} // namespace corvalen
