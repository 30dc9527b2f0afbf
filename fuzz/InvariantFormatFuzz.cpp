// The invariant number and date readers. Every text goes to each reader; whatever a
// reader accepts is written in the invariant form and must read back as the same value.

#include "FuzzSupport.hpp"
#include "platform/DateTime.hpp"
#include "platform/DateTimeFormat.hpp"
#include "platform/InvariantFormat.hpp"

#include <cmath>

namespace {

// Tests for a value before reading it, so a reader that refuses the written text is reported as a
// broken property too. The comparison is plain ==, under which 0.0 and -0.0 count as equal.
template <class T>
void Same(const std::optional<T>& again, T value, const char* property, const std::string& written) {
    fuzz::Check(again.has_value() && *again == value, property, written);
}

// Whichever reader gave the date, it is written in the round-trip form and read by ParseIso8601.
// Only the ticks are compared. An empty date means the reader refused the text, which is no
// failure.
void RoundTripDate(const std::optional<platform::DateTime>& date) {
    if (date) {
        const std::string written = platform::FormatRoundTrip(*date);
        const auto again = platform::ParseIso8601(written);
        fuzz::Check(again && again->Ticks() == date->Ticks(), "a round-trip date reads as itself", written);
    }
}

} // namespace

TALLYWORKS_FUZZ_QUIET_LOGS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (const auto value = platform::ParseInt32(text)) {
        Same(platform::ParseInt32(std::to_string(*value)), *value, "int32", std::to_string(*value));
    }
    if (const auto value = platform::ParseInt64(text)) {
        Same(platform::ParseInt64(std::to_string(*value)), *value, "int64", std::to_string(*value));
    }
    // NaN never equals itself, so it would fail the comparison in Same; infinities are left out as
    // well. The float reader below has the same condition.
    if (const auto value = platform::ParseDouble(text); value && std::isfinite(*value)) {
        const std::string written = platform::FormatDouble(*value);
        Same(platform::ParseDouble(written), *value, "a written double reads as itself", written);
    }
    if (const auto value = platform::ParseFloat(text); value && std::isfinite(*value)) {
        const std::string written = platform::FormatFloat(*value);
        Same(platform::ParseFloat(written), *value, "a written float reads as itself", written);
    }
    if (const auto value = platform::ParseBoolean(text)) {
        const std::string written = platform::FormatBoolean(*value);
        Same(platform::ParseBoolean(written), *value, "a written flag reads as itself", written);
    }
    RoundTripDate(platform::ParseIso8601(text));
    RoundTripDate(platform::ParseDateTime(text));
    return 0;
}
