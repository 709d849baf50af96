// The quick scanner against expat: a document the quick scanner reads must
// be well-formed to expat and give the same elements, attributes, text and
// lines; and it must read the same when its bytes arrive in small pieces.

#include "catalogue/data_files.h"
#include "catalogue/quick_xml.h"
#include "catalogue/xml_file.h"
#include "fuzz_support.h"

#include <string>

using namespace corvalen;

namespace {

// Writes every event down, with the line the file reports for it.
class Recorder final : public XmlHandler {
public:
    explicit Recorder(XmlFile &file) : file_(file) { }
    void start_element(int depth, const char *name, const XmlAttributes &attributes) override
    {
        // Text is gathered everywhere, and asked for again at every tag.
        file_.gather_text(true);
        log_ += "<" + std::to_string(depth) + " " + name + " @" + std::to_string(file_.line());
        for (const char *const *pair = attributes.pairs(); *pair; pair += 2)
            log_ += std::string(" ") + pair[0] + "=" + pair[1];
        log_ += "\n";
    }
    void end_element(int depth) override
    {
        log_ += ">" + std::to_string(depth) + " @" + std::to_string(file_.line()) + "\n";
    }
    void characters(std::string_view utf8) override { log_ += utf8; }
    std::string take() { return std::move(log_); }

private:
    XmlFile &file_;
    std::string log_;
};

// The same record, from the scanner alone.
class Events final : public QuickXmlEvents {
public:
    const QuickXmlScanner *scanner = nullptr;
    std::string log;
    int depth = 0;
    void start_element(const char *name, const char **attributes) override
    {
        log += std::string("<") + std::to_string(++depth) + " " + name + " @" + std::to_string(scanner->line());
        for (const char **pair = attributes; *pair; pair += 2)
            log += std::string(" ") + pair[0] + "=" + pair[1];
        log += "\n";
    }
    void end_element() override
    {
        log += ">" + std::to_string(depth--) + " @" + std::to_string(scanner->line()) + "\n";
    }
    bool wants_text() const override { return true; }
    void characters(std::string_view utf8) override { log += utf8; }
};

// Feeds the document to a scanner in pieces of `piece` bytes, as XmlFile
// does with its pieces of a megabyte.
std::pair<QuickXmlScanner::Outcome, std::string> scan_in_pieces(std::string_view document, std::size_t piece)
{
    Events events;
    QuickXmlScanner scanner(events);
    events.scanner = &scanner;
    std::string buffer;
    std::size_t offset = 0;
    for (;;) {
        const std::size_t size = std::min(piece, document.size() - offset);
        buffer.append(document.substr(offset, size));
        offset += size;
        std::size_t consumed = 0;
        const QuickXmlScanner::Outcome outcome = scanner.scan(buffer, size < piece, consumed);
        if (outcome != QuickXmlScanner::Outcome::NeedMore)
            return {outcome, events.log};
        fuzzing::check(size == piece, "a last piece is never left for more");
        if (consumed == 0)
            piece *= 2;
        buffer.erase(0, consumed);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString dir = fuzzing::write_data_file(INGREDIENT_FILE, data, size);
    XmlFile quick_file(dir, INGREDIENT_FILE);
    Recorder quick(quick_file);
    bool accepted = false;
    try {
        accepted = quick_file.read_quickly(quick);
    } catch (const DataFileError &) {
        fuzzing::check(false, "the quick scanner throws only for faults a reader found");
    }
    if (accepted) {
        XmlFile expat_file(dir, INGREDIENT_FILE);
        Recorder expat(expat_file);
        try {
            expat_file.read(expat);
        } catch (const DataFileError &) {
            fuzzing::check(false, "what the quick scanner reads is well-formed to expat");
        }
        fuzzing::check(quick.take() == expat.take(), "the quick scanner reports what expat reports");
    }

    const std::string_view document(reinterpret_cast<const char *>(data), size);
    const auto whole = scan_in_pieces(document, document.size() + 1);
    fuzzing::check((whole.first == QuickXmlScanner::Outcome::Done) == accepted, "the file reads as the text does");
    const std::size_t piece = size > 0 ? 1 + data[size / 2] % 7 : 1;
    const auto in_pieces = scan_in_pieces(document, piece);
    fuzzing::check(in_pieces.first == whole.first, "pieces are declined or read as the whole is");
    // What was reported before a decline is thrown away, so it may differ.
    fuzzing::check(
        whole.first != QuickXmlScanner::Outcome::Done || in_pieces.second == whole.second, "pieces read as the whole");
    return 0;
}
