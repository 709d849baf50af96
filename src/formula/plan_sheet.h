#pragma once

#include "sharing/recipe_sheet.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace corvalen {

// One table of the plan sheet: its heading, its column headers and its rows
// of texts, in the sheet's language.
struct PlanSheetTable {
    QString heading;
    QStringList headers;
    std::vector<QStringList> rows;
};

// The plan sheet for the wall on A4 pages: the title, then each table in
// turn (the timeline, the weigh-up, each dough's columns and loads), running
// on over as many pages as they need, a table's headers again at the top of
// each page it continues on. Columns share the page's width; a figure is
// right-aligned at its column's end, a text cut to its column.
std::vector<SheetPage> plan_sheet_pages(const QString &title, const std::vector<PlanSheetTable> &tables);

} // namespace corvalen
