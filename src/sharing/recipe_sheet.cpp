#include "sharing/recipe_sheet.h"

#include "catalogue/atomic_write.h"

#include <QHash>
#include <QStringDecoder>

#include <hpdf.h>

#include <memory>
#include <type_traits>

namespace corvalen {

namespace {

// A4 portrait, in points, origin at the bottom left.
constexpr double PAGE_WIDTH = 595.28;
constexpr double PAGE_HEIGHT = 841.89;
constexpr double LEFT = 50;
constexpr double TOP_MARGIN = 50;
constexpr double BOTTOM_LIMIT = 50;
constexpr double TITLE_STEP = 30;
constexpr double LINE_STEP = 20;
constexpr double TOTAL_STEP = 10;
constexpr double TITLE_SIZE = 16;
constexpr double TEXT_SIZE = 12;

// The first libharu error; libharu calls on after one, but the first says why.
struct HaruFailure {
    bool failed = false;
    HPDF_STATUS error = 0;
    HPDF_STATUS detail = 0;
};

void record_failure(HPDF_STATUS error, HPDF_STATUS detail, void *user_data)
{
    auto *failure = static_cast<HaruFailure *>(user_data);
    if (failure->failed)
        return;
    failure->failed = true;
    failure->error = error;
    failure->detail = detail;
}

QString describe(const HaruFailure &failure)
{
    // The two a user can meet; any other is a fault of ours, named by code.
    switch (failure.error) {
    case HPDF_FAILD_TO_ALLOC_MEM:
        return QStringLiteral("Not enough memory to build the PDF document");
    case HPDF_STRING_OUT_OF_RANGE:
        return QStringLiteral("A line is too long for the PDF writer");
    default:
        return QStringLiteral("PDF library error 0x%1 (detail %2)")
            .arg(QString::number(static_cast<unsigned>(failure.error), 16).toUpper())
            .arg(static_cast<unsigned>(failure.detail));
    }
}

struct DocFree {
    void operator()(HPDF_Doc doc) const { HPDF_Free(doc); }
};
using DocHandle = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocFree>;

// Draws one line with its baseline starting at (x, y), in a text object of
// its own so every line carries its absolute position.
void draw_line(HPDF_Page page, HPDF_Font font, double size, double x, double y, const QString &text)
{
    const QByteArray bytes = to_win_ansi(text);
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(size));
    HPDF_Page_MoveTextPos(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y));
    HPDF_Page_ShowText(page, bytes.constData());
    HPDF_Page_EndText(page);
}

HPDF_Page add_a4_page(HPDF_Doc doc)
{
    HPDF_Page page = HPDF_AddPage(doc);
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(PAGE_WIDTH));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(PAGE_HEIGHT));
    return page;
}

std::optional<QByteArray> fail(const HaruFailure &failure, QString *error)
{
    if (error)
        *error = describe(failure);
    return std::nullopt;
}

// Saves the document to memory and hands its bytes over.
std::optional<QByteArray> finish(HPDF_Doc doc, const HaruFailure &failure, QString *error)
{
    if (HPDF_SaveToStream(doc) != HPDF_OK || failure.failed)
        return fail(failure, error);
    QByteArray bytes(static_cast<qsizetype>(HPDF_GetStreamSize(doc)), Qt::Uninitialized);
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_ResetStream(doc);
    const HPDF_STATUS status = HPDF_ReadFromStream(doc, reinterpret_cast<HPDF_BYTE *>(bytes.data()), &size);
    if ((status != HPDF_OK && status != HPDF_STREAM_EOF) || failure.failed)
        return fail(failure, error);
    bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
}

} // namespace

QByteArray to_win_ansi(QStringView text)
{
    // Only what the fonts can draw: printable ASCII, and the characters the
    // upper half decodes to. Control characters would end or garble a line.
    static const QHash<char32_t, char> upper_half = [] {
        QHash<char32_t, char> table;
        QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const char encoded = static_cast<char>(byte);
            const QString decoded = decoder.decode(QByteArrayView(&encoded, 1));
            if (decoded.size() == 1 && decoded[0].category() != QChar::Other_Control)
                table.insert(decoded[0].unicode(), encoded);
        }
        return table;
    }();

    // Composed first: "e" and a combining grave accent, as some input
    // methods and pastes give them, are the "è" the font has.
    const QString composed = text.toString().normalized(QString::NormalizationForm_C);
    text = composed;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            out.append(static_cast<char>(c.unicode()));
            continue;
        }
        // A character outside the Basic Multilingual Plane is one "?", not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        out.append(upper_half.value(c.unicode(), '?'));
    }
    return out;
}

std::optional<QByteArray> render_sheet(const RecipeSheet &sheet, QString *error)
{
    HaruFailure failure;
    const DocHandle doc(HPDF_New(record_failure, &failure));
    if (!doc) {
        if (error)
            *error = QStringLiteral("PDF library could not start");
        return std::nullopt;
    }
    HPDF_Font title_font = HPDF_GetFont(doc.get(), "Helvetica-Bold", "WinAnsiEncoding");
    HPDF_Font text_font = HPDF_GetFont(doc.get(), "Helvetica", "WinAnsiEncoding");
    HPDF_Page page = add_a4_page(doc.get());
    if (failure.failed)
        return fail(failure, error);

    double y = PAGE_HEIGHT - TOP_MARGIN;
    draw_line(page, title_font, TITLE_SIZE, LEFT, y, sheet.title);
    y -= TITLE_STEP;
    for (const QString &line : sheet.listing) {
        draw_line(page, text_font, TEXT_SIZE, LEFT, y, line);
        y -= LINE_STEP;
        if (y < BOTTOM_LIMIT) {
            page = add_a4_page(doc.get());
            y = PAGE_HEIGHT - TOP_MARGIN;
        }
        if (failure.failed)
            return fail(failure, error);
    }
    // The total line stays on the page the listing ended on, however low.
    y -= TOTAL_STEP;
    draw_line(page, title_font, TEXT_SIZE, LEFT, y, sheet.total_line);

    return finish(doc.get(), failure, error);
}

std::optional<QByteArray> render_pages(const std::vector<SheetPage> &pages, QString *error)
{
    HaruFailure failure;
    const DocHandle doc(HPDF_New(record_failure, &failure));
    if (!doc) {
        if (error)
            *error = QStringLiteral("PDF library could not start");
        return std::nullopt;
    }
    HPDF_Font bold_font = HPDF_GetFont(doc.get(), "Helvetica-Bold", "WinAnsiEncoding");
    HPDF_Font text_font = HPDF_GetFont(doc.get(), "Helvetica", "WinAnsiEncoding");
    if (failure.failed)
        return fail(failure, error);
    for (const SheetPage &texts : pages) {
        HPDF_Page page = add_a4_page(doc.get());
        for (const SheetText &text : texts) {
            HPDF_Font font = text.bold ? bold_font : text_font;
            double x = text.x;
            if (text.right_aligned) {
                const QByteArray bytes = to_win_ansi(text.text);
                const HPDF_TextWidth width = HPDF_Font_TextWidth(
                    font, reinterpret_cast<const HPDF_BYTE *>(bytes.constData()), static_cast<HPDF_UINT>(bytes.size()));
                x -= width.width * text.size / 1000.0;
            }
            draw_line(page, font, text.size, x, text.y, text.text);
        }
        if (failure.failed)
            return fail(failure, error);
    }
    return finish(doc.get(), failure, error);
}

std::optional<QString> write_sheet(const QString &path, const RecipeSheet &sheet, const QString &language)
{
    QString error;
    const std::optional<QByteArray> bytes = render_sheet(sheet, &error);
    if (!bytes)
        return error;
    return write_atomically(path, *bytes, language);
}

QString pdf_library_version()
{
    return QString::fromLatin1(HPDF_GetVersion());
}

} // namespace corvalen
