#pragma once

#include <QtGlobal>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvalen {

// What the quick scanner reports, in document order, in the form expat gives
// it: NUL-terminated UTF-8 names, attributes as name/value pairs ending in
// nullptr, character data in pieces.
class QuickXmlEvents {
public:
    virtual ~QuickXmlEvents() = default;
    virtual void start_element(const char *name, const char **attributes) = 0;
    virtual void end_element() = 0;
    // Character data is decoded and passed on only while this is true.
    [[nodiscard]] virtual bool wants_text() const = 0;
    virtual void characters(std::string_view utf8) = 0;
};

// A scanner for the plain form the data files take, several times faster
// than expat: UTF-8, ASCII element and attribute names without namespaces,
// comments, the five predefined entities and character references, and line
// ends written as "\n". For a document of that form it reports the same
// elements, attributes and text as expat would; anything else (a DOCTYPE,
// CDATA, a processing instruction, another encoding, "\r", a document that
// is not well-formed) makes it decline, and the caller reads the file with
// expat from the start, which also words every parse error.
class QuickXmlScanner {
public:
    enum class Outcome {
        NeedMore, // everything before `consumed` is done; call again with the rest and more
        Done, // the whole document was reported
        Declined, // not of the plain form; what was reported is to be thrown away
    };

    // first_line numbers the input's first line, for a scan that starts
    // part of the way into a file.
    explicit QuickXmlScanner(QuickXmlEvents &events, qint64 first_line = 1)
        : events_(events), line_(first_line), token_line_(first_line)
    {
    }

    // Scans `input` from its start. `last` says no bytes follow it. On
    // NeedMore, `consumed` bytes are done and the rest must be passed again.
    Outcome scan(std::string_view input, bool last, std::size_t &consumed);

    // The line on which the tag being reported starts.
    [[nodiscard]] qint64 line() const { return token_line_; }
    // How many elements are open where the scan stands.
    [[nodiscard]] std::size_t depth() const { return open_starts_.size(); }

private:
    enum class Step { Done, NeedMore, Declined };
    enum class Stage { Start, Prolog, Content, Epilog };

    Step declaration(const char *&p, const char *end);
    Step start_tag(const char *&p, const char *end);
    Step end_tag(const char *&p, const char *end);
    Step comment(const char *&p, const char *end);
    Step text(const char *p, const char *end);
    Step attribute_value(const char *&p, const char *end, char quote);
    // Reads `= "` (blanks allowed around the '=') up to and past the opening
    // quote, which it gives back.
    Step equals_and_quote(const char *&q, const char *end, char &quote);
    // Steps past the UTF-8 sequence at p when it is a character the scanner reads.
    static Step skip_sequence(const char *&p, const char *end);
    // Appends the character of the reference at p ("&amp;", "&#233;") to out.
    Step reference(const char *&p, const char *end, std::string &out);

    QuickXmlEvents &events_;
    Stage stage_ = Stage::Start;
    qint64 line_ = 1; // line of the first byte not yet scanned
    qint64 token_line_ = 1;
    std::string open_names_; // the open elements' names, each ended by '\0'
    std::vector<std::size_t> open_starts_;
    std::string tag_; // the tag being read: names and values, each ended by '\0'
    std::vector<std::size_t> attribute_offsets_;
    std::vector<const char *> attributes_;
    std::string decoded_; // one reference's character
};

} // namespace corvalen
