/*
 * Sets out a title and a run of tables as positioned texts on pages, with no drawing of its own.
 * plan_sheet_pages hands the title to a Layout, feeds it the tables in order, then takes the
 * finished pages. Layout works down the page with a single cursor, y_, measured in points from the
 * foot of the sheet, so moving down means subtracting. Every text goes onto the last page in the
 * list, and a table that runs out of room opens another and carries on there.
 */
#include "formula/plan_sheet.h"

#include "catalogue/numbers.h"

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

constexpr double LEFT = 40.0;
// An A4 page is about 595 pt wide, so this leaves the same 40 pt margin at the right as LEFT does
// at the left, with 515 pt between them for the columns.
constexpr double RIGHT = 555.0;
constexpr double TOP = 800.0;
// The lowest baseline a row may have, not the edge of the paper. A row exactly at 50 still prints;
// one below it moves to the next page.
constexpr double BOTTOM = 50.0;
constexpr double LINE = 13.0;
// CHARACTER is an average for this size. A change here needs a new CHARACTER too, or cells are cut
// too early or run into their neighbour.
constexpr double SIZE = 9.5;
// Helvetica at 9.5 pt averages about 5 pt a character.
constexpr double CHARACTER = 5.0;

// Holds the pages and the cursor between tables. Two rules carry the class: pages_ has at least
// one page until take(), because each text is pushed to pages_.back(), and y_ is the baseline the
// next line will use.
class Layout {
public:
    explicit Layout(const QString &title)
    {
        // The first page must exist before the title is pushed, since back() on an empty vector is
        // undefined. The title is written here alone, so later pages do not repeat it, and it is
        // not cut to the page's width.
        pages_.emplace_back();
        pages_.back().push_back({LEFT, TOP, title, true, 16.0, false});
        y_ = TOP - 2 * LINE;
    }

    void table(const PlanSheetTable &table)
    {
        // Keeps a heading together with its headers and first row. At the limit, y_ = 89, the
        // heading lands on 82.5, the headers on 65.6 and the first row on 52.6, still above
        // BOTTOM. A taller heading or a wider gap below needs a larger reserve than three lines.
        if (y_ - 3 * LINE < BOTTOM)
            new_page();
        y_ -= LINE / 2;
        pages_.back().push_back({LEFT, y_, table.heading, true, 12.0, false});
        y_ -= LINE * 1.3;
        row(table.headers, true);
        for (const QStringList &cells : table.rows) {
            // Tested before a row rather than after it, so a last row that fills the page leaves
            // no page with headers and nothing under them. A continued page has its headers at 800
            // and rows from 787 down to 59, which makes 57 rows; the table's heading is not
            // repeated.
            if (y_ < BOTTOM) {
                new_page();
                row(table.headers, true);
            }
            row(cells, false);
        }
        // With the row's own step of 13 and the half line before the next heading, the next
        // heading on the same page sits 26 pt below this table's last row.
        y_ -= LINE / 2;
    }

    // Moves the pages out, so it has to be the last call: a table() after it would reach for the
    // back of an empty list.
    std::vector<SheetPage> take() { return std::move(pages_); }

private:
    void new_page()
    {
        pages_.emplace_back();
        y_ = TOP;
    }

    // Prints one line of cells and moves the cursor down, even when the cells are empty. The
    // columns come from this row's own cell count, so a row lines up under its headers only if it
    // has as many cells as they do.
    void row(const QStringList &cells, bool bold)
    {
        // At least 1, so that a row without cells does not divide by zero.
        const double width = (RIGHT - LEFT) / std::max<qsizetype>(1, cells.size());
        // One character less than the column holds, as a gap before the next one. Five columns are
        // 103 pt each, room for 20 characters, so fits is 19.
        const auto fits = static_cast<qsizetype>(width / CHARACTER) - 1;
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const double x = LEFT + c * width;
            QString text = cells[c];
            if (text.isEmpty())
                continue;
            // A figure lines up on its last digit; a text starts its column.
            const bool figure = !bold && read_number(text).has_value();
            // The ellipsis counts towards the limit: with fits at 19, a text of 25 characters
            // becomes its first 18 and the ellipsis. In a very narrow column fits can be 0 or
            // less, and the inner maximum still keeps one character. Whether the cell is a figure
            // was settled above on the whole text, because the ellipsis could stop it from reading
            // as a number.
            if (text.size() > fits)
                text = text.left(std::max<qsizetype>(1, fits - 1)) + u'…';
            // Here x is the right end of the text, one character short of the next column. In a
            // five-column row the third column starts at 246, so its figures end at 344 and the
            // fourth column starts at 349.
            if (figure)
                pages_.back().push_back({x + width - CHARACTER, y_, text, false, SIZE, true});
            else
                pages_.back().push_back({x, y_, text, bold, SIZE, false});
        }
        y_ -= LINE;
    }

    std::vector<SheetPage> pages_;
    // The constructor lowers this below the title before the first table is set.
    double y_ = TOP;
};

} // namespace

// The title stands once, on the first page, and without tables the result is that single page.
// Tables follow one another on the same page while there is room, so their order here is their
// order on the wall.
std::vector<SheetPage> plan_sheet_pages(const QString &title, const std::vector<PlanSheetTable> &tables)
{
    Layout layout(title);
    for (const PlanSheetTable &table : tables)
        layout.table(table);
    return layout.take();
}

} // namespace corvalen
