/*
 * Writes DateTime values as text and parses a month-first slash form and an ISO 8601 form. Each
 * parser moves a Cursor over the text, collects numbers without judging their ranges, and passes
 * them to MakeDateTime, which refuses impossible dates and times. The ISO parser then applies the
 * zone it read. Malformed input gives an empty optional, and text left over after the last field
 * counts as malformed.
 */
#include "platform/DateTimeFormat.hpp"

#include "platform/InvariantFormat.hpp"

#include <chrono>
#include <cstdint>
#include <ctime>

namespace platform {

namespace {

// Reads a text left to right; every reader leaves the position alone when it does not match.
class Cursor {
public:
    // The cursor keeps a view and no copy, so the text must outlive it.
    explicit Cursor(std::string_view text) : _text(TrimWhiteSpace(text)) {}

    bool AtEnd() const { return _position == _text.size(); }

    bool Accept(char expected) {
        if (AtEnd() || _text[_position] != expected) {
            return false;
        }
        ++_position;
        return true;
    }

    bool AcceptAnyCase(std::string_view word) {
        if (_text.size() - _position < word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < word.size(); ++i) {
            // Setting bit 0x20 folds the case of ASCII letters: 'P' (0x50) and 'p' (0x70) both
            // become 0x70. This suits words made of letters, such as the AM and PM passed below.
            if ((_text[_position + i] | 0x20) != (word[i] | 0x20)) {
                return false;
            }
        }
        _position += word.size();
        return true;
    }

    void SkipBlanks() {
        while (Accept(' ')) {
        }
    }

    // Between minDigits and maxDigits decimal digits as a number.
    std::optional<int> Digits(std::size_t minDigits, std::size_t maxDigits) {
        // Scanning with a separate end leaves the position alone on failure. The upper limit also
        // splits digits that run together: two calls with (2, 2) read "0530" as 5 and then 30.
        // Callers ask for at most four digits, so the int cannot overflow.
        std::size_t end = _position;
        int value = 0;
        while (end < _text.size() && end - _position < maxDigits && IsDigit(_text[end])) {
            value = value * 10 + (_text[end] - '0');
            ++end;
        }
        if (end - _position < minDigits) {
            return std::nullopt;
        }
        _position = end;
        return value;
    }

    // One or more fraction digits as ticks, rounded to the nearest tick past the seventh digit.
    std::optional<std::int64_t> FractionTicks() {
        std::int64_t ticks = 0;
        std::size_t count = 0;
        bool roundUp = false;
        while (!AtEnd() && IsDigit(_text[_position])) {
            const int digit = _text[_position] - '0';
            // Seven digits make whole ticks, the eighth decides the rounding, and later ones are
            // consumed without effect. "12345678" gives 1234567 and then 1234568.
            if (count < 7) {
                ticks = ticks * 10 + digit;
            } else if (count == 7) {
                roundUp = digit >= 5;
            }
            ++count;
            ++_position;
        }
        if (count == 0) {
            return std::nullopt;
        }
        // Short fractions are scaled up to ticks, so "5" becomes 5000000.
        for (std::size_t i = count; i < 7; ++i) {
            ticks *= 10;
        }
        // Rounding can reach 10000000, a whole second, when the first seven digits are all nines;
        // adding the ticks to the date in MakeDateTime carries it over.
        return ticks + (roundUp ? 1 : 0);
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view _text;
    std::size_t _position = 0;
};

// The defaults mean midnight, which is what a text with a date and no clock gets.
struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t fractionTicks = 0;
};

// "H:mm", "H:mm:ss" or "H:mm:ss" with a fraction after "." (or "," which ISO 8601 allows too).
std::optional<ClockTime> ReadClock(Cursor& cursor, std::size_t minHourDigits, bool allowCommaFraction) {
    ClockTime clock;
    // Only the digit counts are checked here, so "99:99" gets through and is refused later by
    // MakeDateTime. After a failure the cursor may stand partway through the clock, so callers
    // give up instead of trying another form.
    const auto hour = cursor.Digits(minHourDigits, 2);
    if (!hour || !cursor.Accept(':')) {
        return std::nullopt;
    }
    const auto minute = cursor.Digits(2, 2);
    if (!minute) {
        return std::nullopt;
    }
    clock.hour = *hour;
    clock.minute = *minute;
    // A fraction is accepted only after seconds. In "10:15.5" the ".5" stays unread and makes the
    // caller refuse the text.
    if (cursor.Accept(':')) {
        const auto second = cursor.Digits(2, 2);
        if (!second) {
            return std::nullopt;
        }
        clock.second = *second;
        if (cursor.Accept('.') || (allowCommaFraction && cursor.Accept(','))) {
            const auto fraction = cursor.FractionTicks();
            if (!fraction) {
                return std::nullopt;
            }
            clock.fractionTicks = *fraction;
        }
    }
    return clock;
}

std::optional<DateTime> MakeDateTime(int year, int month, int day, const ClockTime& clock) {
    // These tests come first because DaysInMonth and the DateTime constructor throw on bad values,
    // while parsing reports failure by an empty result. The year needs no upper test, since both
    // parsers read exactly four digits.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
        clock.hour > 23 || clock.minute > 59 || clock.second > 59) {
        return std::nullopt;
    }
    const DateTime whole(year, month, day, clock.hour, clock.minute, clock.second);
    // The fraction is subtracted from the limit so that a last second rounded up past 9999-12-31
    // is refused here; AddTicks would throw.
    if (whole.Ticks() > DateTime::MaxTicks - clock.fractionTicks) {
        return std::nullopt;
    }
    return whole.AddTicks(clock.fractionTicks);
}

// Offset in minutes of "Z" (0), "+hh:mm", "+hhmm" or "+hh"; nothing when the zone is absent.
struct Zone {
    bool present = false;
    // Set for "Z" alone. "+00:00" leaves it false, so ApplyZone treats that as a numeric offset.
    bool utc = false;
    int offsetMinutes = 0;
};

std::optional<Zone> ReadZone(Cursor& cursor) {
    if (cursor.Accept('Z') || cursor.Accept('z')) {
        return Zone{true, true, 0};
    }
    int sign = 0;
    if (cursor.Accept('+')) {
        sign = 1;
    } else if (cursor.Accept('-')) {
        sign = -1;
    } else {
        // A missing zone is a valid result with present false; an empty optional is kept for a
        // malformed one.
        return Zone{};
    }
    const auto hours = cursor.Digits(2, 2);
    if (!hours) {
        return std::nullopt;
    }
    int minutes = 0;
    // Minutes may be left out after "+02" but not after "+02:", so the colon has to be remembered.
    const bool colon = cursor.Accept(':');
    if (const auto readMinutes = cursor.Digits(2, 2)) {
        minutes = *readMinutes;
    } else if (colon) {
        return std::nullopt;
    }
    // The limit applies to the whole offset: "+14:00" passes and "+14:30" does not.
    if (*hours > 14 || minutes > 59 || *hours * 60 + minutes > 14 * 60) {
        return std::nullopt;
    }
    return Zone{true, false, sign * (*hours * 60 + minutes)};
}

std::optional<DateTime> ApplyZone(DateTime fields, const Zone& zone, DateTimeStyles styles) {
    if (!zone.present) {
        return fields;
    }
    // The offset says how far the fields are ahead of UTC, so it is subtracted: 12:00+02:00 is
    // 10:00 UTC. The range is tested before the constructor, which would throw.
    const std::int64_t utcTicks = fields.Ticks() - zone.offsetMinutes * TimeSpan::TicksPerMinute;
    if (utcTicks < 0 || utcTicks > DateTime::MaxTicks) {
        return std::nullopt;
    }
    const DateTime utc(utcTicks, DateTimeKind::Utc);
    // "Z" stays Utc whatever the style, while a numeric offset turns into local time unless
    // AdjustToUniversal is asked for.
    return zone.utc || styles == DateTimeStyles::AdjustToUniversal ? utc : utc.ToLocalTime();
}

std::optional<DateTime> ParseGeneralForm(std::string_view text) {
    Cursor cursor(text);
    const auto month = cursor.Digits(1, 2);
    if (!month || !cursor.Accept('/')) {
        return std::nullopt;
    }
    const auto day = cursor.Digits(1, 2);
    if (!day || !cursor.Accept('/')) {
        return std::nullopt;
    }
    const auto year = cursor.Digits(4, 4);
    if (!year) {
        return std::nullopt;
    }
    ClockTime clock;
    cursor.SkipBlanks();
    if (!cursor.AtEnd()) {
        const auto read = ReadClock(cursor, 1, false);
        if (!read) {
            return std::nullopt;
        }
        clock = *read;
        cursor.SkipBlanks();
        const bool pm = cursor.AcceptAnyCase("PM");
        if (pm || cursor.AcceptAnyCase("AM")) {
            if (clock.hour < 1 || clock.hour > 12) {
                return std::nullopt;
            }
            // The remainder turns hour 12 into 0 before the afternoon is added: 12 AM is 0, 12 PM
            // is 12 and 3 PM is 15.
            clock.hour = clock.hour % 12 + (pm ? 12 : 0);
        }
    }
    if (!cursor.AtEnd()) {
        return std::nullopt;
    }
    return MakeDateTime(*year, *month, *day, clock);
}

// Needs a value from 0 to 99; anything else would produce characters that are not digits.
void AppendTwoDigits(std::string& out, int value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

} // namespace

// The fraction and the kind are dropped, so reading the text back gives whole seconds of kind
// Unspecified.
std::string FormatGeneralDate(DateTime value) {
    std::string out;
    out.reserve(19);
    AppendTwoDigits(out, value.Month());
    out.push_back('/');
    AppendTwoDigits(out, value.Day());
    out.push_back('/');
    out += FormatD(value.Year(), 4);
    out.push_back(' ');
    AppendTwoDigits(out, value.Hour());
    out.push_back(':');
    AppendTwoDigits(out, value.Minute());
    out.push_back(':');
    AppendTwoDigits(out, value.Second());
    return out;
}

std::string FormatRoundTrip(DateTime value) {
    std::string out;
    out.reserve(33);
    out += FormatD(value.Year(), 4);
    out.push_back('-');
    AppendTwoDigits(out, value.Month());
    out.push_back('-');
    AppendTwoDigits(out, value.Day());
    out.push_back('T');
    AppendTwoDigits(out, value.Hour());
    out.push_back(':');
    AppendTwoDigits(out, value.Minute());
    out.push_back(':');
    AppendTwoDigits(out, value.Second());
    out.push_back('.');
    // Seven digits hold every tick, so FractionTicks reads them back without rounding.
    out += FormatD(value.Ticks() % TimeSpan::TicksPerSecond, 7);
    // Unspecified values get no suffix, and ParseIso8601 returns text without a zone as
    // Unspecified again.
    if (value.Kind() == DateTimeKind::Utc) {
        out.push_back('Z');
    } else if (value.Kind() == DateTimeKind::Local) {
        const std::int64_t minutes = LocalUtcOffset(value).Ticks() / TimeSpan::TicksPerMinute;
        // The sign is written apart because the remainder of a negative number is negative too:
        // -210 minutes gives 210, then 3 and 30, and "-03:30".
        const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
        out.push_back(minutes < 0 ? '-' : '+');
        AppendTwoDigits(out, static_cast<int>(magnitude / 60));
        out.push_back(':');
        AppendTwoDigits(out, static_cast<int>(magnitude % 60));
    }
    return out;
}

std::optional<DateTime> ParseIso8601(std::string_view text, DateTimeStyles styles) {
    Cursor cursor(text);
    const auto year = cursor.Digits(4, 4);
    if (!year || !cursor.Accept('-')) {
        return std::nullopt;
    }
    const auto month = cursor.Digits(2, 2);
    if (!month || !cursor.Accept('-')) {
        return std::nullopt;
    }
    const auto day = cursor.Digits(2, 2);
    if (!day) {
        return std::nullopt;
    }
    ClockTime clock;
    if (cursor.Accept('T') || cursor.Accept(' ')) {
        const auto read = ReadClock(cursor, 2, true);
        if (!read) {
            return std::nullopt;
        }
        clock = *read;
    }
    // The zone is read even when there is no clock, so "2024-01-02-05" is midnight at offset -05.
    const auto zone = ReadZone(cursor);
    if (!zone || !cursor.AtEnd()) {
        return std::nullopt;
    }
    const auto fields = MakeDateTime(*year, *month, *day, clock);
    if (!fields) {
        return std::nullopt;
    }
    return ApplyZone(*fields, *zone, styles);
}

std::optional<DateTime> ParseDateTime(std::string_view text, DateTimeStyles styles) {
    // No text fits both forms, since one needs "/" after at most two digits and the other "-"
    // after four. The style matters only to the ISO form.
    if (auto general = ParseGeneralForm(text)) {
        return general;
    }
    return ParseIso8601(text, styles);
}

std::string UtcStampNow() {
    // Reads the system clock directly, so a clock installed by SetClockForTesting does not change
    // the stamp.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // The stamp takes 16 characters and a terminator, as in "20240102T030405Z".
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

} // namespace platform
