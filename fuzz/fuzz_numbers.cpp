// The number-reading rule and the number forms written back into fields.

#include "catalogue/numbers.h"
#include "fuzz_support.h"

#include <bit>
#include <cmath>
#include <cstring>

using namespace corvalen;

namespace {

// A finite value's shortest form reads back to the very same double, with
// either reader (the shortest form has no comma).
void check_round_trip(double value)
{
    const QString text = shortest_form(value);
    for (const auto &back : {read_data_number(text), read_number(text)}) {
        fuzzing::check(back.has_value(), "the shortest form reads");
        fuzzing::check(std::bit_cast<std::uint64_t>(*back) == std::bit_cast<std::uint64_t>(value),
            "the shortest form reads back to the same value");
    }
    const auto two_places = read_data_number(fixed2(value));
    fuzzing::check(two_places.has_value() && *two_places == round2(value), "fixed2 reads back as round2");
}

void check_reading(const std::optional<double> &value)
{
    if (!value)
        return;
    fuzzing::check(std::isfinite(*value), "a text that reads gives a finite value");
    check_round_trip(*value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    check_reading(read_number(text));
    check_reading(read_data_number(text));

    // The same bytes as a double: every finite value must survive the trip.
    if (size >= sizeof(double)) {
        double raw = 0.0;
        std::memcpy(&raw, data, sizeof raw);
        if (std::isfinite(raw))
            check_round_trip(raw);
    }
    return 0;
}
