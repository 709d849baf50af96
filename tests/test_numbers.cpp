/*
 * Puts the number readers and writers through fixed tables of texts and through long random runs.
 * Readers are checked for what they accept, what they refuse and which value comes out, with
 * separate answers for texts too large or too small for a double. Writers are compared with texts
 * worked out in advance, then with an independent reference: an oracle for the shortest form, the
 * C library's printf for two decimals. The random run on the shortest form also feeds each text
 * back to read_number, which ties writer and reader together. The generators have fixed seeds, so
 * a failure comes back on the next run.
 */
#include "catalogue/numbers.h"
#include "support/oracles.h"

#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

// Qt Test runs the private slots. One ending in _data fills the table for the slot with the rest
// of its name, which then runs once for each row, so the two names must change together.
class TestNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_number_follows_the_grammar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << u"250"_s << true << 250.0;
        QTest::newRow("decimal comma") << u"12,5"_s << true << 12.5;
        // The comma is a decimal mark here, not a thousands separator, so a text holding both
        // marks is refused instead of being read as 1234.5.
        QTest::newRow("comma and point") << u"1,234.5"_s << false << 0.0;
        QTest::newRow("blanks around") << u" 7 "_s << true << 7.0;
        QTest::newRow("tab and newline around") << u"\t7\n"_s << true << 7.0;
        QTest::newRow("leading point") << u".5"_s << true << 0.5;
        QTest::newRow("trailing point") << u"5."_s << true << 5.0;
        QTest::newRow("lone point") << u"."_s << false << 0.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("only blanks") << u"   "_s << false << 0.0;
        QTest::newRow("plus sign") << u"+3"_s << true << 3.0;
        QTest::newRow("exponent upper case") << u"-2E3"_s << true << -2000.0;
        QTest::newRow("exponent with sign") << u"1.5e-2"_s << true << 0.015;
        QTest::newRow("exponent without digits") << u"1e"_s << false << 0.0;
        QTest::newRow("two signs") << u"+-3"_s << false << 0.0;
        QTest::newRow("blank after sign") << u"- 3"_s << false << 0.0;
        QTest::newRow("two points") << u"1.2.3"_s << false << 0.0;
        QTest::newRow("two commas") << u"1,2,3"_s << false << 0.0;
        QTest::newRow("letters") << u"abc"_s << false << 0.0;
        QTest::newRow("unit after number") << u"250g"_s << false << 0.0;
        QTest::newRow("inf") << u"inf"_s << false << 0.0;
        QTest::newRow("infinity") << u"-Infinity"_s << false << 0.0;
        QTest::newRow("nan") << u"nan"_s << false << 0.0;
        QTest::newRow("underscores") << u"1_000"_s << false << 0.0;
        QTest::newRow("hexadecimal") << u"0x10"_s << false << 0.0;
        // Too large is refused, but too small for a double reads as 0, as the 1e-999 row below
        // shows.
        QTest::newRow("overflow") << u"1e999"_s << false << 0.0;
        QTest::newRow("overflow by digits") << QString(400, u'9') << false << 0.0;
        QTest::newRow("underflow reads as zero") << u"1e-999"_s << true << 0.0;
        QTest::newRow("largest double") << u"1.7976931348623157e308"_s << true << std::numeric_limits<double>::max();
        QTest::newRow("smallest subnormal") << u"5e-324"_s << true << 5e-324;
        QTest::newRow("negative zero") << u"-0"_s << true << -0.0;
        // These are the Arabic-Indic digits one and two. A character that Unicode calls a digit is
        // not enough to make a number here.
        QTest::newRow("arabic digits") << u"\u0661\u0662"_s << false << 0.0;
        QTest::newRow("no-break space around") << u"\u00a07\u00a0"_s << true << 7.0;
    }

    void read_number_follows_the_grammar()
    {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(double, value);
        const auto result = read_number(text);
        QCOMPARE(result.has_value(), reads);
        if (reads) {
            // The check on has_value above returns from the slot on a mismatch, so the optional
            // holds a value when it is dereferenced.
            QCOMPARE(*result, value);
            // QCOMPARE takes 0.0 and -0.0 as equal, so the sign needs a check of its own for the
            // "-0" row.
            QCOMPARE(std::signbit(*result), std::signbit(value));
        }
        // No row that reads has the value -1, so getting -1.0 back can come from nothing but the
        // fallback.
        QCOMPARE(read_number_or(text, -1.0), reads ? value : -1.0);
    }

    void data_numbers_take_no_comma()
    {
        // The same text reads as 12.5 through read_number. This reader takes the point alone,
        // though it still drops blanks around the number.
        QCOMPARE(read_data_number(u"12,5"), std::nullopt);
        QCOMPARE(read_data_number(u" 12.5 "), std::optional<double>(12.5));
        QCOMPARE(read_data_number(u"nan"), std::nullopt);
    }

    // The flour on hand reads by the fields' grammar; a number beyond a
    // double says on which side it lies, whatever its exponent's length.
    void flour_on_hand_reads_as_the_fields_data()
    {
        using Reading = FlourOnHand::Reading;
        QTest::addColumn<QString>("text");
        QTest::addColumn<Reading>("reading");
        QTest::addColumn<double>("grams");
        QTest::newRow("whole") << u"250"_s << Reading::Grams << 250.0;
        QTest::newRow("decimal comma") << u"12,5"_s << Reading::Grams << 12.5;
        QTest::newRow("blanks around") << u" 7 "_s << Reading::Grams << 7.0;
        // 4.9e-324 rounds to the smallest subnormal, the same double as 5e-324, so it is still an
        // amount and not too small.
        QTest::newRow("smallest double above 0") << u"4.9e-324"_s << Reading::Grams << 4.9e-324;
        QTest::newRow("zero") << u"0"_s << Reading::NotPositive << 0.0;
        QTest::newRow("negative") << u"-5"_s << Reading::NotPositive << 0.0;
        QTest::newRow("empty") << QString() << Reading::NotPositive << 0.0;
        QTest::newRow("not a number") << u"flour"_s << Reading::NotPositive << 0.0;
        QTest::newRow("infinity") << u"inf"_s << Reading::NotPositive << 0.0;
        QTest::newRow("beyond a double") << u"1e999"_s << Reading::TooLarge << 0.0;
        QTest::newRow("beyond a double with plus sign and blanks") << u" +1E400 "_s << Reading::TooLarge << 0.0;
        QTest::newRow("four hundred digits") << QString(400, u'9') << Reading::TooLarge << 0.0;
        // An exponent of twenty nines does not fit a 64-bit integer, so the side on which the
        // number lies must not depend on storing the exponent in one.
        QTest::newRow("beyond a double by a twenty-digit exponent")
            << u"1e99999999999999999999"_s << Reading::TooLarge << 0.0;
        QTest::newRow("below the smallest double") << u"1e-999"_s << Reading::TooSmall << 0.0;
        QTest::newRow("below the smallest double with a decimal comma") << u",5e-400"_s << Reading::TooSmall << 0.0;
        QTest::newRow("below the smallest double by a twenty-digit exponent")
            << u"1e-99999999999999999999"_s << Reading::TooSmall << 0.0;
        // The sign counts before the size: a negative number is not positive, however far it lies
        // beyond a double or however close to 0.
        QTest::newRow("negative beyond a double") << u"-1e999"_s << Reading::NotPositive << 0.0;
        QTest::newRow("negative below the smallest double") << u"-1e-999"_s << Reading::NotPositive << 0.0;
        // With nothing but zeros for digits the value is 0, whatever the exponent says.
        QTest::newRow("zeros with a large exponent") << u"0.000e999"_s << Reading::NotPositive << 0.0;
        QTest::newRow("two points") << u"1.2.3e999"_s << Reading::NotPositive << 0.0;
    }

    void flour_on_hand_reads_as_the_fields()
    {
        QFETCH(QString, text);
        QFETCH(FlourOnHand::Reading, reading);
        QFETCH(double, grams);
        const FlourOnHand on_hand = read_flour_on_hand(text);
        QCOMPARE(on_hand.reading, reading);
        QCOMPARE(on_hand.grams, grams);
    }

    void shortest_form_matches_repr_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 250.0 << u"250.0"_s;
        QTest::newRow("zero") << 0.0 << u"0.0"_s;
        QTest::newRow("negative zero") << -0.0 << u"-0.0"_s;
        QTest::newRow("two decimals") << 12.24 << u"12.24"_s;
        QTest::newRow("tenth") << 0.1 << u"0.1"_s;
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << u"0.30000000000000004"_s;
        QTest::newRow("2.675") << 2.675 << u"2.675"_s;
        // The form changes at both ends: 0.0001 is still written out while 0.00001 becomes 1e-05,
        // and 1e16 is the first whole number here to take an exponent. Exponents have at least two
        // digits.
        QTest::newRow("1e-4 stays fixed") << 0.0001 << u"0.0001"_s;
        QTest::newRow("1e-5 in exponent form") << 0.00001 << u"1e-05"_s;
        QTest::newRow("1.5e-5") << 0.000015 << u"1.5e-05"_s;
        QTest::newRow("just below 1e16") << 9999999999999998.0 << u"9999999999999998.0"_s;
        QTest::newRow("1e16") << 1e16 << u"1e+16"_s;
        QTest::newRow("1.25e17") << 1.25e17 << u"1.25e+17"_s;
        QTest::newRow("smallest subnormal") << 5e-324 << u"5e-324"_s;
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << u"1.7976931348623157e+308"_s;
        QTest::newRow("negative") << -1234.5 << u"-1234.5"_s;
        QTest::newRow("1000.01") << 1000.01 << u"1000.01"_s;
    }

    void shortest_form_matches_repr()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(shortest_form(value), text);
    }

    void shortest_form_agrees_with_oracle_on_random_doubles()
    {
        std::mt19937_64 random(20261215);
        std::uniform_real_distribution<double> amounts(0.0, 100000.0);
        for (int i = 0; i < 200000; ++i) {
            double value = 0.0;
            // Even passes turn 64 random bits into a double, which reaches both signs and the
            // whole span of exponents. Odd passes draw amounts below 100000, a range that random
            // bits would seldom hit.
            if (i % 2 == 0) {
                const std::uint64_t bits = random();
                std::memcpy(&value, &bits, sizeof value);
                // Random bits can also spell an infinity or a NaN, which have no decimal form to
                // compare.
                if (!std::isfinite(value))
                    continue;
            } else {
                value = amounts(random);
            }
            const QString text = shortest_form(value);
            QCOMPARE(text, oracle_shortest(value));
            // Optionals are compared with ==, without the tolerance QCOMPARE grants two plain
            // doubles, so the text must lead back to the very same value.
            QCOMPARE(read_number(text), std::optional<double>(value));
        }
    }

    void round2_rounds_exact_value_ties_to_even_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::addColumn<QString>("fixed");
        // The double nearest to 2.675 lies slightly below it, so there is no tie and it goes down
        // to 2.67. In contrast 0.125 and 0.375 are stored exactly and go to the even cent, 0.12
        // and 0.38.
        QTest::newRow("2.675 is stored below") << 2.675 << 2.67 << u"2.67"_s;
        QTest::newRow("0.125 exact tie to even") << 0.125 << 0.12 << u"0.12"_s;
        QTest::newRow("0.375 exact tie to even") << 0.375 << 0.38 << u"0.38"_s;
        QTest::newRow("1.005 is stored below") << 1.005 << 1.0 << u"1.00"_s;
        QTest::newRow("whole") << 250.0 << 250.0 << u"250.00"_s;
        QTest::newRow("zero") << 0.0 << 0.0 << u"0.00"_s;
        QTest::newRow("worked example") << 1000.0 / 817.0 * 10.0 << 12.24 << u"12.24"_s;
        QTest::newRow("1e16") << 1e16 << 1e16 << u"10000000000000000.00"_s;
        QTest::newRow("tiny") << 0.0001 << 0.0 << u"0.00"_s;
        QTest::newRow("negative") << -2.675 << -2.67 << u"-2.67"_s;
        // Multiplying by 100 before rounding would overflow here. The value is whole, so it must
        // come back unchanged and print all its digits before ".00".
        QTest::newRow("largest double")
            << std::numeric_limits<double>::max() << std::numeric_limits<double>::max()
            << u"179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171"
               u"540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508"
               u"455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858"
               u"36"
               "8.00"_s;
    }

    void round2_rounds_exact_value_ties_to_even()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QFETCH(QString, fixed);
        QCOMPARE(round2(value), rounded);
        QCOMPARE(fixed2(value), fixed);
    }

    void round2_agrees_with_printf_on_random_values()
    {
        // glibc's printf rounds the exact binary value, ties to even.
        std::mt19937_64 random(7);
        // A draw of 267 becomes (267 + 0.5) / 100 = 2.675, halfway between two cents as written
        // but seldom as stored.
        std::uniform_int_distribution<int> cents(0, 10000000);
        std::uniform_real_distribution<double> noise(0.0, 1e6);
        char buffer[400];
        for (int i = 0; i < 100000; ++i) {
            // Values near ties, such as x.xx5, are where a rounding fault shows.
            const double value = (i % 2 == 0) ? (cents(random) + 0.5) / 100.0 : noise(random);
            std::snprintf(buffer, sizeof buffer, "%.2f", value);
            QCOMPARE(fixed2(value), QString::fromLatin1(buffer));
            // strtod gives the double nearest to the printed text, which is the one round2 has to
            // return.
            QCOMPARE(round2(value), std::strtod(buffer, nullptr));
        }
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
