#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace corvalen {

// Reads a field's text: every "," becomes ".", then optional white space, an
// optional sign, digits with at most one point, an optional exponent and
// optional white space. Only finite numbers read: "inf", "nan", "1_000" and
// texts that overflow a double (such as "1e999") do not.
std::optional<double> read_number(QStringView text);

// read_number with a fallback for a text that does not read.
double read_number_or(QStringView text, double fallback);

// The same grammar without the comma rule, for numbers in the data files.
std::optional<double> read_data_number(QStringView text);

// The flour on hand as typed: grams above 0, or why it is none. A number
// beyond a double is still a number the user typed, too large or too small,
// not a text that does not read.
struct FlourOnHand {
    enum class Reading { Grams, NotPositive, TooLarge, TooSmall };
    Reading reading = Reading::NotPositive;
    double grams = 0.0;
};
FlourOnHand read_flour_on_hand(QStringView typed);

// The shortest text that reads back as the same double, with ".0" on whole
// values and exponent form below 1e-4 and from 1e16 up ("1e+16", "1.5e-05").
QString shortest_form(double value);

// The value correctly rounded to two decimals from its exact binary value,
// ties to even (2.675 gives 2.67, 0.125 gives 0.12).
double round2(double value);

// Exactly two decimals, rounded as round2 rounds (250 gives "250.00").
QString fixed2(double value);

} // namespace corvalen
