/*
 * Scans a plain subset of XML piece by piece and reports start tags, text and end tags to an event
 * handler, declining input outside that subset. scan is the driver: it walks the stages Start,
 * Prolog, Content and Epilog and hands each token to the step method for its kind. A step works on
 * its own copy of the read position and moves the caller's only when the token is whole, so a
 * token cut off by the end of a piece is read again from its first byte. A stack of open element
 * names, shared by start_tag and end_tag, checks nesting and tells when the root has closed.
 * Events go out as tokens are finished, so a decline can follow events already sent.
 */
#include "catalogue/quick_xml.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace corvalen {

namespace {

// How a byte is treated in character data, attribute values and comments.
enum Kind : std::uint8_t {
    Plain, // stands for itself
    // Apart from Tab because it also counts a line; in attribute values both become a space.
    Newline,
    Tab,
    Ampersand,
    // Ends a run of text and is refused raw inside an attribute value, but means nothing in a
    // comment.
    Less,
    Quote, // " or '
    Bracket, // ] may start "]]>"
    Dash, // - may start "--"
    Multibyte, // lead byte of a UTF-8 sequence
    Refused, // a byte the scanner leaves to expat: controls, "\r", DEL, a stray continuation byte
};

constexpr std::array<Kind, 256> make_kinds()
{
    std::array<Kind, 256> kinds{};
    // Bytes 0x80 to 0xc1 cannot start a sequence: they are continuation bytes, or leads that would
    // only give overlong forms. Leads above 0xf4 would pass U+10FFFF.
    for (int c = 0; c < 256; ++c)
        kinds[c] = c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xc2) || c > 0xf4 ? Refused
            : c >= 0x80                                                         ? Multibyte
                                                                                : Plain;
    // These must follow the loop, which has marked newline and tab as Refused along with the other
    // controls.
    kinds['\n'] = Newline;
    kinds['\t'] = Tab;
    kinds['&'] = Ampersand;
    kinds['<'] = Less;
    kinds['"'] = Quote;
    kinds['\''] = Quote;
    kinds[']'] = Bracket;
    kinds['-'] = Dash;
    return kinds;
}

constexpr std::array<Kind, 256> KINDS = make_kinds();

Kind kind_of(const char *p)
{
    // char may be signed, so without the cast a byte such as 0xc3 would give a negative index.
    return KINDS[static_cast<unsigned char>(*p)];
}

// The length of the UTF-8 sequence at p when it is a character XML allows
// that is not a C1 control; 0 for anything else, -1 when it is cut off by end.
int sequence_length(const char *p, const char *end)
{
    // The lead byte fixes the length and the range of the second byte; later bytes need only be
    // continuation bytes. For E2 82 AC the lead gives length 3, 82 lies within 80 to BF and AC
    // passes the loop, so the result is 3. For ED A0 80 the upper limit is 9F, so A0 gives 0.
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    const unsigned lead = b[0];
    int length = 0;
    unsigned low = 0x80;
    unsigned high = 0xbf; // range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0)
            low = 0xa0; // overlong
        else if (lead == 0xed)
            high = 0x9f; // surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0)
            low = 0x90; // overlong
        else if (lead == 0xf4)
            high = 0x8f; // past U+10FFFF
    } else {
        return 0;
    }
    // Must come before b[1] is read, since the sequence may be cut at the end of the piece.
    if (end - p < length)
        return -1;
    if (b[1] < low || b[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (b[i] < 0x80 || b[i] > 0xbf)
            return 0;
    }
    if (lead == 0xc2 && b[1] < 0xa0)
        return 0; // C1 controls: allowed in XML, but never in a data file worth the quick path
    if (lead == 0xef && b[1] == 0xbf && b[2] >= 0xbe)
        return 0; // U+FFFE and U+FFFF are no characters
    return length;
}

bool is_name_start(char c)
{
    // The colon is left out, so a prefixed name stops at it and read_name can decline it.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool is_name_char(char c)
{
    return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool is_space(char c)
{
    // "\r" is no blank here, so a tag with one between its parts is declined and line ends need no
    // normalising.
    return c == ' ' || c == '\t' || c == '\n';
}

void append_utf8(char32_t c, std::string &out)
{
    // The caller has checked the code with is_xml_char. For example, 0xE9 takes the second branch:
    // 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3f));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

bool is_xml_char(char32_t c)
{
    // Used for numeric references, so "&#13;" is accepted although a raw "\r" is not. Zero is
    // refused, which keeps zero bytes out of the strings that start_tag ends with one.
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd)
        || (c >= 0x10000 && c <= 0x10ffff);
}

// Skips blanks, counting line ends; true when there were any.
bool skip_blanks(const char *&q, const char *end, qint64 &line)
{
    // Both q and line move, so a caller that goes back to an earlier place must restore the two
    // together.
    const char *from = q;
    while (q < end && is_space(*q)) {
        if (*q == '\n')
            ++line;
        ++q;
    }
    return q > from;
}

} // namespace

// On NeedMore, consumed tells how many bytes are finished with; the next input must begin with the
// first byte after them. Once last is set no more can come, so a token that is still cut off gives
// Declined instead.
QuickXmlScanner::Outcome QuickXmlScanner::scan(std::string_view input, bool last, std::size_t &consumed)
{
    const char *const begin = input.data();
    const char *const end = begin + input.size();
    const char *p = begin;
    // Takes p by reference, so it reports the place reached when it is called: the start of the
    // token that could not be finished.
    auto need_more = [&] {
        consumed = std::size_t(p - begin);
        return last ? Outcome::Declined : Outcome::NeedMore;
    };

    if (stage_ == Stage::Start) {
        // Enough bytes to tell a byte-order mark and an XML declaration.
        if (end - p < 9 && !last)
            return need_more();
        // The nine bytes asked for above are three for the mark, five for "<?xml" and one for the
        // blank after it. That blank keeps a target such as "<?xml-stylesheet" from being taken
        // for a declaration.
        if (end - p >= 3 && std::memcmp(p, "\xef\xbb\xbf", 3) == 0)
            p += 3;
        if (end - p >= 6 && std::memcmp(p, "<?xml", 5) == 0 && is_space(p[5])) {
            const char *q = p;
            switch (declaration(q, end)) {
            case Step::Declined:
                return Outcome::Declined;
            case Step::NeedMore:
                // Started again from the first byte.
                line_ = 1;
                // The stage is still Start, so going back before the byte-order mark lets the next
                // call test for the mark and the declaration afresh.
                p = begin;
                return need_more();
            case Step::Done:
                p = q;
            }
        }
        stage_ = Stage::Prolog;
    }

    while (p < end) {
        if (stage_ != Stage::Content) {
            // Only blanks and comments stand around the root element.
            while (p < end && is_space(*p)) {
                if (*p == '\n')
                    ++line_;
                ++p;
            }
            if (p == end)
                break;
            if (*p != '<')
                return Outcome::Declined;
        } else if (*p != '<') {
            // Text is handled only when the "<" that ends it is in view. Otherwise none of it is
            // consumed or reported, so references and multibyte characters in it are not split
            // between calls.
            const auto *less = static_cast<const char *>(std::memchr(p, '<', std::size_t(end - p)));
            if (!less)
                return need_more(); // the text goes on in the next piece
            if (text(p, less) != Step::Done)
                return Outcome::Declined;
            p = less;
        }
        if (end - p < 2)
            return need_more();
        // Kept both as the line where the token starts and as the value line_ returns to if the
        // token is cut off.
        token_line_ = line_;
        const char *q = p;
        // Declined stands unless a branch below takes the token. That covers processing
        // instructions, an end tag outside the root and a second root element.
        Step step = Step::Declined;
        if (p[1] == '/')
            step = stage_ == Stage::Content ? end_tag(q, end) : Step::Declined;
        else if (p[1] == '!')
            step = comment(q, end);
        else if (p[1] != '?' && stage_ != Stage::Epilog)
            step = start_tag(q, end);
        if (step == Step::Declined)
            return Outcome::Declined;
        if (step == Step::NeedMore) {
            // The step may have counted line ends inside the token, and they will be counted again
            // when it is reread.
            line_ = token_line_;
            return need_more();
        }
        p = q;
    }
    // The whole piece was used. Ending is valid only in Epilog: an empty document, or one whose
    // root is still open, is declined.
    consumed = input.size();
    if (!last)
        return Outcome::NeedMore;
    return stage_ == Stage::Epilog ? Outcome::Done : Outcome::Declined;
}

QuickXmlScanner::Step QuickXmlScanner::declaration(const char *&p, const char *end)
{
    // <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, the last two optional
    const char *q = p + 5;
    auto blanks = [&] { return skip_blanks(q, end, line_); };
    // name="value" after a blank, with the value's text handed to `accept`.
    auto pseudo_attribute = [&](const char *name, auto accept) -> Step {
        // Too few bytes for the name means waiting, even if those present already differ. On
        // success q stands just past the closing quote.
        const std::size_t length = std::strlen(name);
        if (std::size_t(end - q) < length)
            return Step::NeedMore;
        if (std::memcmp(q, name, length) != 0)
            return Step::Declined;
        q += length;
        char quote = 0;
        if (const Step step = equals_and_quote(q, end, quote); step != Step::Done)
            return step;
        const auto *close = static_cast<const char *>(std::memchr(q, quote, std::size_t(end - q)));
        if (!close)
            return Step::NeedMore;
        const std::string_view value(q, std::size_t(close - q));
        q = close + 1;
        return accept(value) ? Step::Done : Step::Declined;
    };
    // Compares without regard to ASCII case, raising only the value's letters, so expected must be
    // in capitals: "utf-8" matches "UTF-8". The size is compared first so that std::equal does not
    // read past expected.
    auto is = [](std::string_view value, const char *expected) {
        return value.size() == std::strlen(expected)
            && std::equal(value.begin(), value.end(), expected,
                [](char a, char b) { return (a >= 'a' && a <= 'z' ? char(a - 32) : a) == b; });
    };

    // The result can be ignored, since scan has already seen a blank after "<?xml".
    blanks();
    Step step = pseudo_attribute("version", [](std::string_view v) { return v == "1.0"; });
    // Then encoding and standalone, each optional, in that order.
    auto optional = [&](const char *name, auto accept) -> Step {
        // The first letter decides whether the attribute is there; after that the whole of it must
        // read. With encoding left out, the "s" of standalone does not match "e", so the blanks
        // are given back for the next call, which needs to see one itself.
        const char *before = q;
        const qint64 line_before = line_;
        if (blanks() && q < end && *q == name[0])
            return pseudo_attribute(name, accept);
        q = before;
        line_ = line_before;
        // At the very end of the piece the attribute may still follow, so its absence cannot be
        // settled yet.
        return q == end ? Step::NeedMore : Step::Done;
    };
    if (step == Step::Done)
        step = optional("encoding", [&](std::string_view v) { return is(v, "UTF-8"); });
    if (step == Step::Done)
        step = optional("standalone", [](std::string_view v) { return v == "yes" || v == "no"; });
    if (step != Step::Done)
        return step;
    blanks();
    if (end - q < 2)
        return Step::NeedMore;
    if (q[0] != '?' || q[1] != '>')
        return Step::Declined;
    p = q + 2;
    return Step::Done;
}

QuickXmlScanner::Step QuickXmlScanner::equals_and_quote(const char *&q, const char *end, char &quote)
{
    // Leaves q just past the opening quote, with the quote found in `quote` so that the caller can
    // look for the same one to close the value.
    skip_blanks(q, end, line_);
    if (q == end)
        return Step::NeedMore;
    if (*q++ != '=')
        return Step::Declined;
    skip_blanks(q, end, line_);
    if (q == end)
        return Step::NeedMore;
    quote = *q++;
    return quote == '"' || quote == '\'' ? Step::Done : Step::Declined;
}

QuickXmlScanner::Step QuickXmlScanner::skip_sequence(const char *&p, const char *end)
{
    const int length = sequence_length(p, end);
    if (length < 0)
        return Step::NeedMore;
    if (length == 0)
        return Step::Declined;
    p += length;
    return Step::Done;
}

QuickXmlScanner::Step QuickXmlScanner::reference(const char *&p, const char *end, std::string &out)
{
    // p is at '&'; the longest reference read here is "&#x10FFFF;".
    const char *q = p + 1;
    // The search stops after nine characters, so a stray "&" is declined instead of waiting for a
    // distant semicolon.
    const char *semicolon = q;
    while (semicolon < end && *semicolon != ';' && semicolon - q < 9)
        ++semicolon;
    if (semicolon == end)
        return Step::NeedMore;
    if (*semicolon != ';')
        return Step::Declined;
    const std::string_view name(q, std::size_t(semicolon - q));
    // p moves before the name is checked; the callers give up on any result but Done, so the early
    // move does no harm.
    p = semicolon + 1;
    static constexpr std::pair<std::string_view, char> predefined[]
        = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &[entity, c] : predefined) {
        if (name == entity) {
            out += c;
            return Step::Done;
        }
    }
    if (name.size() < 2 || name[0] != '#')
        return Step::Declined; // an entity only a DOCTYPE could declare
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty())
        return Step::Declined;
    // For "&#x41;" the digits are "41": 4, then 4 * 16 + 1 = 65, which is "A".
    char32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return Step::Declined;
        code = code * (hex ? 16 : 10) + char32_t(digit); // at most nine digits: no overflow
    }
    if (!is_xml_char(code))
        return Step::Declined;
    append_utf8(code, out);
    return Step::Done;
}

QuickXmlScanner::Step QuickXmlScanner::text(const char *p, const char *end)
{
    // The run [p, end) is whole: it ends where a tag starts.
    const bool wanted = events_.wants_text();
    const char *run = p; // start of the part not yet passed on
    // Hands over a view into the input itself, without copying. One text can therefore arrive in
    // several calls: "a&amp;b" gives "a", "&" and "b".
    auto pass_on = [&](const char *to) {
        if (wanted && to > run)
            events_.characters(std::string_view(run, std::size_t(to - run)));
    };
    while (p < end) {
        switch (kind_of(p)) {
        case Plain:
        case Tab:
        case Quote:
        case Dash:
            ++p;
            break;
        case Newline:
            ++line_;
            ++p;
            break;
        case Bracket:
            // Looking no further than end is enough, as the run stops at a "<", which cannot
            // complete "]]>".
            if (end - p >= 3 && p[1] == ']' && p[2] == '>')
                return Step::Declined; // "]]>" may not stand in text
            ++p;
            break;
        case Multibyte:
            if (skip_sequence(p, end) != Step::Done)
                return Step::Declined; // the run is whole: a cut sequence is no character
            break;
        case Ampersand: {
            // What stands before the reference goes out first, to keep the order; run then
            // restarts after the semicolon.
            pass_on(p);
            decoded_.clear();
            if (reference(p, end, decoded_) != Step::Done)
                return Step::Declined;
            if (wanted)
                events_.characters(decoded_);
            run = p;
            break;
        }
        case Less:
        case Refused:
            return Step::Declined;
        }
    }
    pass_on(end);
    return Step::Done;
}

QuickXmlScanner::Step QuickXmlScanner::attribute_value(const char *&p, const char *end, char quote)
{
    // p is just past the opening quote. Blanks become spaces, as in expat.
    const char *run = p;
    while (p < end) {
        switch (kind_of(p)) {
        case Plain:
        case Bracket:
        case Dash:
            ++p;
            break;
        case Quote:
            // Only the quote that opened the value closes it; the other kind is part of the value.
            if (*p == quote) {
                tag_.append(run, std::size_t(p - run));
                tag_ += '\0';
                ++p;
                return Step::Done;
            }
            ++p;
            break;
        case Newline:
            ++line_;
            [[fallthrough]];
        case Tab:
            tag_.append(run, std::size_t(p - run));
            tag_ += ' ';
            run = ++p;
            break;
        case Multibyte:
            if (const Step step = skip_sequence(p, end); step != Step::Done)
                return step;
            break;
        case Ampersand: {
            tag_.append(run, std::size_t(p - run));
            // The decoded character goes straight into tag_, past the change of blanks to spaces:
            // "&#10;" stays a newline while a raw one becomes a space.
            const Step step = reference(p, end, tag_);
            if (step != Step::Done)
                return step;
            run = p;
            break;
        }
        case Less:
        case Refused:
            return Step::Declined;
        }
    }
    return Step::NeedMore;
}

namespace {

// Reads an ASCII name at p into out, ended by '\0'. Declined for a name
// with a namespace prefix or a character beyond ASCII.
enum class NameRead { Done, NeedMore, Declined };

NameRead read_name(const char *&p, const char *end, std::string &out)
{
    const char *q = p;
    if (q == end)
        return NameRead::NeedMore;
    if (!is_name_start(*q))
        return NameRead::Declined;
    while (q < end && is_name_char(*q))
        ++q;
    // A name that touches the end of the piece may go on in the next one, as "<ro" does before
    // "w>", so it cannot be accepted yet.
    if (q == end)
        return NameRead::NeedMore;
    if (*q == ':' || static_cast<unsigned char>(*q) >= 0x80)
        return NameRead::Declined;
    out.append(p, std::size_t(q - p));
    out += '\0';
    p = q;
    return NameRead::Done;
}

} // namespace

QuickXmlScanner::Step QuickXmlScanner::start_tag(const char *&p, const char *end)
{
    // More attributes than a data file ever has go to expat, which checks
    // them for repeats without comparing every pair.
    constexpr std::size_t most_attributes = 16;
    // tag_ collects the element name, then each attribute's name and value, all ended by a zero
    // byte. For <row id="7"> the element name takes bytes 0 to 3, "id" starts at 4 and "7" at 7,
    // so the offsets are 4 and 7. Nothing is reported until the closing ">" is read, so a cut tag
    // leaves no event behind.
    const char *q = p + 1;
    tag_.clear();
    attribute_offsets_.clear();
    auto name = [&]() -> Step {
        switch (read_name(q, end, tag_)) {
        case NameRead::Done:
            return Step::Done;
        case NameRead::NeedMore:
            return Step::NeedMore;
        case NameRead::Declined:
            break;
        }
        return Step::Declined;
    };
    if (const Step step = name(); step != Step::Done)
        return step;
    const std::size_t element_name_size = tag_.size(); // with its '\0'
    bool empty = false;
    for (;;) {
        const bool blank = skip_blanks(q, end, line_);
        if (q == end)
            return Step::NeedMore;
        if (*q == '>') {
            ++q;
            break;
        }
        if (*q == '/') {
            if (end - q < 2)
                return Step::NeedMore;
            if (q[1] != '>')
                return Step::Declined;
            q += 2;
            empty = true;
            break;
        }
        // An attribute needs a blank before it. Each one adds two offsets, so a seventeenth is
        // declined.
        if (!blank || attribute_offsets_.size() == 2 * most_attributes)
            return Step::Declined;
        const std::size_t name_at = tag_.size();
        if (const Step step = name(); step != Step::Done)
            return step;
        // A view into tag_, valid only until attribute_value appends to tag_ and may move its
        // buffer.
        const std::string_view attribute(tag_.data() + name_at, tag_.size() - name_at - 1);
        if (attribute == "xmlns")
            return Step::Declined; // declares a namespace
        // An earlier name ends one byte before its value starts, because of the zero byte: with
        // offsets 4 and 7 its length is 7 - 4 - 1 = 2.
        for (std::size_t i = 0; i < attribute_offsets_.size(); i += 2) {
            const std::size_t earlier = attribute_offsets_[i];
            if (attribute == std::string_view(tag_.data() + earlier, attribute_offsets_[i + 1] - earlier - 1))
                return Step::Declined; // a repeated attribute is not well-formed
        }
        char quote = 0;
        if (const Step step = equals_and_quote(q, end, quote); step != Step::Done)
            return step;
        const std::size_t value_at = tag_.size();
        if (const Step step = attribute_value(q, end, quote); step != Step::Done)
            return step;
        attribute_offsets_.push_back(name_at);
        attribute_offsets_.push_back(value_at);
    }

    // Pointers are taken only now that tag_ has stopped growing; taken earlier, they could dangle
    // after a reallocation. The list is name, value, name, value, closed by a null pointer, and
    // the next start tag overwrites it.
    attributes_.clear();
    for (const std::size_t offset : attribute_offsets_)
        attributes_.push_back(tag_.data() + offset);
    attributes_.push_back(nullptr);
    p = q;
    stage_ = Stage::Content;
    events_.start_element(tag_.data(), attributes_.data());
    if (empty) {
        // Expat places the end of an empty element where its tag ends.
        token_line_ = line_;
        events_.end_element();
        // An empty element is not put on the stack, so an empty stack here means that it was the
        // root itself.
        if (open_starts_.empty())
            stage_ = Stage::Epilog;
    } else {
        // Open names lie end to end in one string. Inside <a><bc> it holds "a" and "bc", each with
        // its zero byte, and the starts are 0 and 2.
        open_starts_.push_back(open_names_.size());
        open_names_.append(tag_.data(), element_name_size);
    }
    return Step::Done;
}

QuickXmlScanner::Step QuickXmlScanner::end_tag(const char *&p, const char *end)
{
    const char *q = p + 2;
    const char *name = q;
    while (q < end && is_name_char(*q))
        ++q;
    while (q < end && is_space(*q))
        ++q;
    if (q == end)
        return Step::NeedMore;
    if (*q != '>')
        return Step::Declined;
    // scan calls this only in Content, where at least one element is open, so back() has an entry.
    // For "bc" above, the length is 5 - 2 - 1 = 2.
    const std::size_t open = open_starts_.back();
    const std::string_view expected(open_names_.data() + open, open_names_.size() - open - 1);
    std::string_view written(name, std::size_t(q - name));
    // q has passed the blanks allowed before ">", so they are cut off before the names are
    // compared.
    while (!written.empty() && is_space(written.back()))
        written.remove_suffix(1);
    if (written != expected)
        return Step::Declined;
    line_ += std::count(name, q, '\n');
    p = q + 1;
    // Drops the innermost name with its zero byte, which leaves its parent's name last for the
    // next end tag.
    open_names_.resize(open);
    open_starts_.pop_back();
    if (open_starts_.empty())
        stage_ = Stage::Epilog;
    events_.end_element();
    return Step::Done;
}

QuickXmlScanner::Step QuickXmlScanner::comment(const char *&p, const char *end)
{
    if (end - p < 4)
        return Step::NeedMore;
    if (p[2] != '-' || p[3] != '-')
        return Step::Declined; // CDATA or a DOCTYPE
    // Starts past the opening dashes, so they cannot serve as part of the closing "-->".
    const char *q = p + 4;
    while (q < end) {
        switch (kind_of(q)) {
        case Dash:
            // Three bytes are needed to tell a lone dash from "-->" or a forbidden "--", so a dash
            // near the end of the piece waits.
            if (end - q < 3)
                return Step::NeedMore;
            if (q[1] == '-') {
                if (q[2] != '>')
                    return Step::Declined; // "--" may only end a comment
                p = q + 3;
                return Step::Done;
            }
            ++q;
            break;
        case Newline:
            ++line_;
            ++q;
            break;
        case Multibyte:
            if (const Step step = skip_sequence(q, end); step != Step::Done)
                return step;
            break;
        case Refused:
            return Step::Declined;
        // "<", "&", quotes and brackets have no meaning inside a comment.
        default:
            ++q;
        }
    }
    // No event is sent for comments, so rereading a cut one from its "<" has no effect on the
    // handler.
    return Step::NeedMore;
}

} // namespace corvalen
