#pragma once

// Independent oracles for the number rules, built on glibc's printf and
// strtod rather than on the program's own rounding and formatting.

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace corvalen::testing {

using namespace Qt::StringLiterals;

// An independent oracle for the shortest form: the fewest significant digits
// that printf needs for strtod to give the value back, laid out repr-style.
inline QString oracle_shortest(double value)
{
    char buffer[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    // buffer: [-]d.ddde[+-]XX
    QString scientific = QString::fromLatin1(buffer);
    const bool negative = scientific.startsWith(u'-');
    if (negative)
        scientific.remove(0, 1);
    const qsizetype e = scientific.indexOf(u'e');
    QString digits = scientific.left(e).remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    const int exponent = scientific.mid(e + 1).toInt();
    QString out;
    if (exponent < -4 || exponent >= 16) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += u'.' + digits.mid(1);
        out += u"e%1%2"_s.arg(exponent < 0 ? u"-"_s : u"+"_s).arg(std::abs(exponent), 2, 10, QChar(u'0'));
    } else if (exponent < 0) {
        out = u"0."_s + QString(-exponent - 1, u'0') + digits;
    } else if (digits.size() <= exponent + 1) {
        out = digits + QString(exponent + 1 - digits.size(), u'0') + u".0"_s;
    } else {
        out = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
    }
    return negative ? u'-' + out : out;
}

// Correctly rounded to two decimals: printf rounds the exact binary value,
// ties to even.
inline double oracle_round2(double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return std::strtod(buffer, nullptr);
}

// The double a field's text stands for, or 0 when it does not read; below 0
// counts as 0.
inline double oracle_read(const QString &text)
{
    QString replaced = text.trimmed();
    replaced.replace(u',', u'.');
    const std::string s = replaced.toStdString();
    if (s.empty())
        return 0.0;
    char *end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size())
        return 0.0;
    return value > 0.0 ? value : 0.0;
}

} // namespace corvalen::testing
