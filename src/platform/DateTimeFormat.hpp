#pragma once

#include "platform/DateTime.hpp"

#include <optional>
#include <string>
#include <string_view>

// Date texts in the invariant form, whatever the machine's locale.
namespace platform {

// What a parsed zone designator does to the result.
enum class DateTimeStyles {
    // "Z" gives a Utc value, an offset gives the same instant as a Local value, no zone an Unspecified one.
    RoundtripKind,
    // "Z" and offsets give a Utc value; a text without zone stays Unspecified.
    AdjustToUniversal,
};

// "MM/dd/yyyy HH:mm:ss" (24-hour clock, no fraction, no zone): "03/05/2024 07:08:09".
std::string FormatGeneralDate(DateTime value);

// The round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for Utc, the zone offset ("+01:00")
// for Local, and nothing for Unspecified.
std::string FormatRoundTrip(DateTime value);

// ISO 8601 in its extended form: a date, optionally "T" (or a blank) and hh:mm[:ss[.fraction]], and an
// optional zone ("Z", "+hh:mm", "+hhmm", "+hh"). Fractions beyond 7 digits round to the nearest tick.
// Surrounding white space is allowed; anything else that does not fit gives nothing.
std::optional<DateTime> ParseIso8601(std::string_view text,
                                     DateTimeStyles styles = DateTimeStyles::RoundtripKind);

// The general date parse: the invariant general form ("M/d/yyyy", optionally followed by "H:mm",
// "H:mm:ss" or "H:mm:ss.fraction" and an optional "AM"/"PM"), read as Unspecified; failing that, ISO 8601
// as ParseIso8601 reads it.
std::optional<DateTime> ParseDateTime(std::string_view text,
                                      DateTimeStyles styles = DateTimeStyles::RoundtripKind);

// The machine's current time as "yyyyMMddTHHmmssZ" (UTC, no separators), for names of files set aside.
std::string UtcStampNow();

} // namespace platform
