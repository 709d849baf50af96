/*
 * Fits the text of one label into a box and repeats it over a single A4 PDF page, using libHaru.
 * render_label_sheet() checks the request, divides the page into a grid, then has lay_out() fill a
 * Layout at falling type sizes until one fits. Layout measures, wraps and holds the finished
 * lines; draw_label() only places them, so each box gets the same text at the same offsets. Errors
 * while drawing are not checked call by call: they collect in a shared Failure, which saved()
 * consults before handing out the bytes.
 */
#include "formula/label_sheet.h"

#include "sharing/recipe_sheet.h"

#include <hpdf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// A4 portrait, in points, origin at the bottom left.
constexpr double PAGE_WIDTH = 595.28;
constexpr double PAGE_HEIGHT = 841.89;
constexpr double MARGIN = 20;
constexpr double GAP = 8; // between two boxes
constexpr double PADDING = 6; // inside a box
constexpr double LARGEST_SIZE = 9;
constexpr double SMALLEST_SIZE = 4;
constexpr double LEADING = 1.2; // line step per point of type

struct Failure {
    bool failed = false;
    HPDF_STATUS error = 0;
};

// libHaru calls this for an error it raises. Only the first is kept, as later ones may just follow
// from it. Returning normally lets the drawing go on, so callers must look at the Failure
// afterwards.
void record_failure(HPDF_STATUS error, HPDF_STATUS, void *user_data)
{
    auto *failure = static_cast<Failure *>(user_data);
    if (!failure->failed)
        *failure = {true, error};
}

// HPDF_Doc is itself a pointer type, so DocHandle strips the pointer for unique_ptr. Fonts and
// pages belong to the document and go with it.
struct DocFree {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using DocHandle = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocFree>;

// A piece of text in one font on a line, at its offset from the line's start.
struct Run {
    QByteArray bytes; // Windows-1252
    bool bold = false;
    double x = 0.0;
};
struct Line {
    std::vector<Run> runs;
    QByteArray right; // a figure set flush right, for the declaration
    bool indent = false;
    double gap_before = 0.0; // in lines
};

// A word of running text, bold or not, with the punctuation around it,
// never bold; a word ends where a space was.
struct Word {
    QString text;
    bool bold = false;
    QString leading = {}; // "(" of a list in brackets
    QString trailing = {}; // "," ")" "."
};

// Lines measured for one type size and one width. Text too wide is still added, but sets
// overflow_, and the caller then tries a smaller size. The fonts are borrowed from the document.
class Layout {
public:
    Layout(HPDF_Font regular, HPDF_Font bold, double width, double size)
        : regular_(regular), bold_(bold), width_(width), size_(size)
    {
    }

    [[nodiscard]] double width_of(const QByteArray &bytes, bool bold) const
    {
        const HPDF_TextWidth width = HPDF_Font_TextWidth(bold ? bold_ : regular_,
            reinterpret_cast<const HPDF_BYTE *>(bytes.constData()), static_cast<HPDF_UINT>(bytes.size()));
        // Font widths come in thousandths of the type size: 5000 units at size 9 are 45 points.
        return width.width * size_ / 1000.0;
    }

    // Running text, wrapped at spaces to the width.
    void paragraph(const std::vector<Word> &words, double gap_before = 0.0)
    {
        // Only this first line gets the gap; wrapped lines follow at the normal step.
        lines_.push_back({});
        lines_.back().gap_before = gap_before;
        double x = 0.0;
        const double space = width_of(" ", false);
        for (const Word &word : words) {
            // Punctuation is measured with its word, so a bracket or comma cannot wrap away from
            // it.
            const QByteArray leading = to_win_ansi(word.leading);
            const QByteArray bytes = to_win_ansi(word.text);
            const QByteArray trailing = to_win_ansi(word.trailing);
            const double lead = width_of(leading, false);
            const double width = lead + width_of(bytes, word.bold) + width_of(trailing, false);
            // x is the end of the last word. With 100 points to fill, x at 80, a space of 2.5 and
            // a word of 20 make 102.5, so the word starts a new line at 0.
            if (x > 0.0 && x + space + width > width_) {
                lines_.push_back({});
                x = 0.0;
            } else if (x > 0.0) {
                x += space;
            }
            if (!leading.isEmpty())
                lines_.back().runs.push_back({leading, false, x});
            lines_.back().runs.push_back({bytes, word.bold, x + lead});
            if (!trailing.isEmpty())
                lines_.back().runs.push_back({trailing, false, x + width - width_of(trailing, false)});
            x += width;
            if (width > width_)
                overflow_ = true;
        }
    }

    // A heading and its figure flush right on one line.
    void row(const QString &heading, const QString &figure, bool indent, bool bold = false)
    {
        Line line;
        line.indent = indent;
        line.runs.push_back({to_win_ansi(heading), bold, indent ? size_ : 0.0});
        line.right = to_win_ansi(figure);
        // Rows do not wrap, and one type size must stay free before the figure: at size 9 and
        // width 261, a heading of 200 with a figure of 50 needs 259 and fits; a figure of 53 needs
        // 262 and does not.
        if (line.runs[0].x + width_of(line.runs[0].bytes, bold) + width_of(line.right, false) + size_ > width_)
            overflow_ = true;
        lines_.push_back(std::move(line));
    }

    [[nodiscard]] double height() const
    {
        // Gaps must count here as draw_label() steps them. Ten lines and three gaps of 0.3 at size
        // 9 give 10.9 * 9 * 1.2 = 117.72 points.
        double lines = 0.0;
        for (const Line &line : lines_)
            lines += 1.0 + line.gap_before;
        return lines * size_ * LEADING;
    }
    [[nodiscard]] bool overflows() const { return overflow_; }
    [[nodiscard]] const std::vector<Line> &lines() const { return lines_; }
    [[nodiscard]] double size() const { return size_; }

private:
    HPDF_Font regular_;
    HPDF_Font bold_;
    double width_;
    double size_;
    std::vector<Line> lines_;
    bool overflow_ = false;
};

// Blank text yields no words. Each word of a name carries the bold flag, so a long name can wrap
// and stay bold.
std::vector<Word> words_of(const QString &text, bool bold)
{
    std::vector<Word> words;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
        words.push_back({word, bold});
    return words;
}

// The list's words, an allergen's in bold, the punctuation joined to them.
void add_items(std::vector<Word> &words, const std::vector<LabelItem> &items, bool last_ends)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LabelItem &item = items[i];
        // An allergen that has parts is not bold itself; the flags of its parts decide.
        std::vector<Word> name = words_of(item.name, item.allergen && item.parts.empty());
        if (!item.parts.empty()) {
            words.insert(words.end(), name.begin(), name.end());
            std::vector<Word> parts;
            // The parts are gathered apart so the brackets can join their first and last word, as
            // in "filling (sugar, milk)". Passing false keeps a full stop out of the brackets.
            add_items(parts, item.parts, false);
            if (!parts.empty()) {
                parts.front().leading.prepend(u'(');
                parts.back().trailing.append(u')');
            }
            name = std::move(parts);
        }
        // With parts, name now ends in the closing bracket, so the comma or full stop lands after
        // it.
        if (!name.empty() && (i + 1 < items.size() || last_ends))
            name.back().trailing.append(i + 1 < items.size() ? u","_s : u"."_s);
        words.insert(words.end(), name.begin(), name.end());
    }
}

// Run afresh for each type size tried, since wrapping depends on the size. Blank optional texts
// leave neither a line nor a gap.
void lay_out(Layout &layout, const LabelSheet &sheet)
{
    const QString &language = sheet.language;
    if (!sheet.product_name.trimmed().isEmpty())
        layout.paragraph(words_of(sheet.product_name, true));
    std::vector<Word> list
        = words_of(label_text(language, u"label_ingredients") + label_text(language, u"label_colon"), true);
    add_items(list, sheet.label.ingredients, true);
    layout.paragraph(list, 0.3);
    if (!sheet.may_contain.trimmed().isEmpty()) {
        std::vector<Word> line = words_of(label_text(language, u"label_may_contain"), false);
        const std::vector<Word> typed = words_of(sheet.may_contain, true);
        line.insert(line.end(), typed.begin(), typed.end());
        layout.paragraph(line, 0.3);
    }
    layout.paragraph(words_of(label_text(language, u"label_declaration"), true), 0.3);
    for (const DeclarationRow &row : declaration_rows(sheet.label, language))
        layout.row(row.heading, row.value, row.indented);
    if (!sheet.net_weight.trimmed().isEmpty())
        layout.paragraph(
            words_of(label_text(language, u"label_net_weight") + u' ' + sheet.net_weight.trimmed() + u" g"_s, false),
            0.3);
    layout.paragraph(words_of(label_text(language, u"label_best_before") + u" ________"_s, false), 0.3);
}

// BeginText resets the text position to the page origin, so x and y are absolute although
// MoveTextPos is relative. ShowText needs a zero-terminated string, which QByteArray provides.
void draw_text(HPDF_Page page, HPDF_Font font, double size, double x, double y, const QByteArray &bytes)
{
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(size));
    HPDF_Page_MoveTextPos(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y));
    HPDF_Page_ShowText(page, bytes.constData());
    HPDF_Page_EndText(page);
}

struct Box {
    double left = 0.0;
    double bottom = 0.0;
    double width = 0.0;
    double height = 0.0;
};

void draw_label(HPDF_Page page, HPDF_Font regular, HPDF_Font bold, const Box &box, const Layout &layout)
{
    HPDF_Page_SetLineWidth(page, 0.5);
    HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(box.left), static_cast<HPDF_REAL>(box.bottom),
        static_cast<HPDF_REAL>(box.width), static_cast<HPDF_REAL>(box.height));
    // The path must be finished before any text, as libHaru does not accept BeginText while one is
    // open.
    HPDF_Page_Stroke(page);
    const double size = layout.size();
    const double left = box.left + PADDING;
    const double right = box.left + box.width - PADDING;
    // y grows upwards, so the first baseline lies one type size below the padding: a box top at
    // 821.89 and size 9 give 806.89.
    double y = box.bottom + box.height - PADDING - size;
    for (const Line &line : layout.lines()) {
        y -= line.gap_before * size * LEADING;
        for (const Run &run : line.runs)
            draw_text(page, run.bold ? bold : regular, size, left + run.x, y, run.bytes);
        if (!line.right.isEmpty()) {
            const HPDF_TextWidth width = HPDF_Font_TextWidth(regular,
                reinterpret_cast<const HPDF_BYTE *>(line.right.constData()), static_cast<HPDF_UINT>(line.right.size()));
            draw_text(page, regular, size, right - width.width * size / 1000.0, y, line.right);
        }
        y -= size * LEADING;
    }
}

std::optional<QByteArray> saved(HPDF_Doc doc, const Failure &failure)
{
    // Errors from earlier drawing calls surface here, even when the saving itself succeeds.
    if (HPDF_SaveToStream(doc) != HPDF_OK || failure.failed)
        return std::nullopt;
    QByteArray bytes(static_cast<qsizetype>(HPDF_GetStreamSize(doc)), Qt::Uninitialized);
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ResetStream(doc);
    // size goes in as the room available and comes back as the count read; truncating to it drops
    // any unfilled tail. Reaching the end of the stream is not a failure.
    const HPDF_STATUS status = HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE *>(bytes.data()), &size);
    if ((status != HPDF_OK && status != HPDF_STREAM_EOF) || failure.failed)
        return std::nullopt;
    bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
}

std::optional<QByteArray> refuse(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> render_label_sheet(const LabelSheet &sheet, QString *error)
{
    if (!sheet.label.ready())
        return refuse(error, sheet.label.refusal);
    // This also turns away the 0 that LabelTab::sheet() passes for a number that is not whole.
    if (sheet.per_page < FEWEST_LABELS_PER_PAGE || sheet.per_page > MOST_LABELS_PER_PAGE)
        return refuse(
            error, label_text(sheet.language, u"label_per_page").arg(FEWEST_LABELS_PER_PAGE).arg(MOST_LABELS_PER_PAGE));
    // Declared before doc so that it is destroyed after it: the document keeps this address for
    // its error handler.
    Failure failure;
    const DocHandle doc(HPDF_New(record_failure, &failure));
    if (!doc)
        return refuse(error, u"PDF library could not start"_s);
    HPDF_Font regular = HPDF_GetFont(doc.get(), "Helvetica", "WinAnsiEncoding");
    HPDF_Font bold = HPDF_GetFont(doc.get(), "Helvetica-Bold", "WinAnsiEncoding");
    HPDF_Page page = HPDF_AddPage(doc.get());
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(PAGE_WIDTH));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(PAGE_HEIGHT));
    if (failure.failed)
        return refuse(error, u"PDF library error 0x%1"_s.arg(failure.error, 0, 16));

    const int columns = sheet.per_page == 1 ? 1 : 2;
    // Rounded up, so 7 labels in 2 columns take (7 + 1) / 2 = 4 rows with the last cell empty.
    // Eight also take 4 rows, in boxes of 273.64 by about 194.47 points.
    const int rows = (sheet.per_page + columns - 1) / columns;
    const double width = (PAGE_WIDTH - 2 * MARGIN - (columns - 1) * GAP) / columns;
    const double height = (PAGE_HEIGHT - 2 * MARGIN - (rows - 1) * GAP) / rows;
    // The largest type, in half points, whose text fits the box.
    std::optional<Layout> fitting;
    for (double size = LARGEST_SIZE; size >= SMALLEST_SIZE && !fitting; size -= 0.5) {
        Layout layout(regular, bold, width - 2 * PADDING, size);
        lay_out(layout, sheet);
        // The last baseline sits 0.2 of the size above the end of height(); the added 0.3 leaves
        // half a type size below it for descenders.
        if (!layout.overflows() && layout.height() + size * 0.3 <= height - 2 * PADDING)
            fitting = std::move(layout);
    }
    if (!fitting)
        return refuse(error, label_text(sheet.language, u"label_too_long"));
    for (int i = 0; i < sheet.per_page; ++i) {
        // Cells fill row by row from the top left. With eight labels, i = 3 is column 1 of row 1,
        // so left is 20 + 281.64 = 301.64 and bottom is about 424.9.
        const Box box{MARGIN + (i % columns) * (width + GAP),
            PAGE_HEIGHT - MARGIN - (i / columns + 1) * height - (i / columns) * GAP, width, height};
        draw_label(page, regular, bold, box, *fitting);
    }
    std::optional<QByteArray> bytes = saved(doc.get(), failure);
    if (!bytes)
        return refuse(error, u"PDF library error 0x%1"_s.arg(failure.error, 0, 16));
    return bytes;
}

} // namespace corvalen
