#include "catalogue/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace corvalen {

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Checks the grammar on ASCII text without surrounding white space and
// returns it without a leading "+" (from_chars does not take one), or nothing.
std::optional<std::string> check_grammar(QStringView trimmed)
{
    std::string s;
    s.reserve(static_cast<std::size_t>(trimmed.size()));
    for (QChar c : trimmed) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        s.push_back(static_cast<char>(c.unicode()));
    }
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && is_digit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        std::size_t exponent_digits = 0;
        while (i < s.size() && is_digit(s[i])) {
            ++i;
            ++exponent_digits;
        }
        if (exponent_digits == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    if (s.front() == '+')
        s.erase(0, 1);
    return s;
}

// Tells an overflow from an underflow when from_chars reports a checked text
// out of range: the decimal exponent of its first significant digit decides.
bool is_overflow(const std::string &s)
{
    const std::size_t mantissa_end = std::min(s.find_first_of("eE"), s.size());
    const std::size_t start = (s.front() == '-') ? 1 : 0;
    const std::size_t point = std::min(s.find('.'), mantissa_end);

    long long position = 0;
    const std::size_t first_integer = s.find_first_not_of('0', start);
    if (first_integer < point) {
        position = static_cast<long long>(point - first_integer) - 1;
    } else {
        const std::size_t first_fraction = s.find_first_not_of('0', point + 1);
        if (point >= mantissa_end || first_fraction >= mantissa_end)
            return false; // all zeros
        position = -static_cast<long long>(first_fraction - point);
    }

    long long exponent = 0;
    if (mantissa_end < s.size()) {
        std::size_t i = mantissa_end + 1;
        const bool negative = s[i] == '-';
        if (s[i] == '+' || s[i] == '-')
            ++i;
        // Saturates far beyond any text's length, so that the sum with the
        // digit position below keeps its sign even for millions of digits.
        for (; i < s.size() && exponent < 1'000'000'000'000'000; ++i)
            exponent = exponent * 10 + (s[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    return position + exponent > 0;
}

// Where a text of the grammar lies: within a double, beyond its largest
// value, or below its smallest above 0.
enum class Range { Within, Beyond, Below };

struct Checked {
    double value = 0.0; // signed 0 below, signed infinity beyond
    Range range = Range::Within;
};

// A text of the grammar with its value and range; nothing for any other text.
std::optional<Checked> read_checked(QStringView text)
{
    const auto checked = check_grammar(text.trimmed());
    if (!checked)
        return std::nullopt;
    const std::string &s = *checked;
    const bool negative = s.front() == '-';
    double value = 0.0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (is_overflow(s))
            return Checked{negative ? -HUGE_VAL : HUGE_VAL, Range::Beyond};
        return Checked{negative ? -0.0 : 0.0, Range::Below};
    }
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return Checked{value, Range::Within};
}

std::optional<double> parse(QStringView text)
{
    const std::optional<Checked> number = read_checked(text);
    if (!number || number->range == Range::Beyond)
        return std::nullopt;
    return number->value;
}

// The text with every "," as ".", as the fields read it.
QString with_points(QStringView text)
{
    QString replaced = text.toString();
    replaced.replace(u',', u'.');
    return replaced;
}

} // namespace

std::optional<double> read_number(QStringView text)
{
    // A plain loop: the grid reads thousands of short amounts at a keystroke.
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c == u','; }))
        return parse(text);
    return parse(with_points(text));
}

double read_number_or(QStringView text, double fallback)
{
    return read_number(text).value_or(fallback);
}

std::optional<double> read_data_number(QStringView text)
{
    return parse(text);
}

FlourOnHand read_flour_on_hand(QStringView typed)
{
    using Reading = FlourOnHand::Reading;
    const std::optional<Checked> number = read_checked(with_points(typed));
    if (!number || std::signbit(number->value))
        return {};
    switch (number->range) {
    case Range::Beyond:
        return {Reading::TooLarge, 0.0};
    case Range::Below:
        return {Reading::TooSmall, 0.0};
    case Range::Within:
        break;
    }
    if (!(number->value > 0.0))
        return {};
    return {Reading::Grams, number->value};
}

QString shortest_form(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");

    // Scientific form gives the shortest round-trip digits and the exponent;
    // the layout is then chosen the way a repr does.
    std::array<char, 64> buffer{};
    const auto result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string scientific(buffer.data(), result.ptr);

    const bool negative = scientific.front() == '-';
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.')
            digits.push_back(scientific[i]);
    }
    const int exponent = std::stoi(scientific.substr(e + 1));

    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= 16) {
        out.append(digits, 0, 1);
        if (digits.size() > 1)
            out.append(".").append(digits, 1);
        char exponent_text[16];
        std::snprintf(exponent_text, sizeof exponent_text, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exponent_text;
    } else if (exponent < 0) {
        out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    } else {
        const auto integer_length = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integer_length) {
            out.append(digits).append(integer_length - digits.size(), '0').append(".0");
        } else {
            out.append(digits, 0, integer_length).append(".").append(digits, integer_length);
        }
    }
    return QString::fromLatin1(out);
}

namespace {

// Fixed notation with two decimals from the exact binary value; to_chars
// rounds exact ties to even.
std::string fixed2_chars(double value)
{
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

double round2(double value)
{
    if (!std::isfinite(value))
        return value;
    const std::string text = fixed2_chars(value);
    double rounded = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    if (std::signbit(value) && rounded == 0.0)
        rounded = -0.0;
    return rounded;
}

QString fixed2(double value)
{
    if (!std::isfinite(value))
        return shortest_form(value);
    return QString::fromLatin1(fixed2_chars(value));
}

} // namespace corvalen
