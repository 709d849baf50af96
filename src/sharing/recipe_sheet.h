#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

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

// One text of a sheet's page, in points from the page's bottom left: its
// baseline starts at (x, y), or ends there when it is right-aligned, so
// columns of figures line up on their last digit.
struct SheetText {
    double x = 0.0;
    double y = 0.0;
    QString text;
    bool bold = false;
    double size = 12.0;
    bool right_aligned = false;
};
using SheetPage = std::vector<SheetText>;

// Pages laid out by the caller, as a finished PDF document on A4 pages in
// the sheet's fonts (Helvetica, Helvetica-Bold).
std::optional<QByteArray> render_pages(const std::vector<SheetPage> &pages, QString *error = nullptr);

// Writes the sheet at path. An existing file there is replaced only by a
// complete sheet, so a failure leaves it as it was. Returns the reason when
// the sheet could not be written, as write_atomically says it.
[[nodiscard]] std::optional<QString> write_sheet(
    const QString &path, const RecipeSheet &sheet, const QString &language);

// The text in Windows-1252, the encoding the standard fonts draw; a
// character they cannot draw becomes "?".
QByteArray to_win_ansi(QStringView text);

// The version of the PDF library the sheets are written with.
QString pdf_library_version();

} // namespace corvalen
