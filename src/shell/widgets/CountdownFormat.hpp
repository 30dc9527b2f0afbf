#pragma once

#include "platform/TimeSpan.hpp"

#include <array>
#include <span>
#include <string>
#include <string_view>

// The days, hours (0-23), minutes (0-59) and seconds (0-59) of a time left; all 0 once it
// has run out, so a countdown never shows a negative time.
struct CountdownParts {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool expired = true;

    static CountdownParts Of(const platform::TimeSpan& remaining);
};

// A countdown format filled with whole numbers: "{0}" is a number, "{0:D2}" one of at least
// two digits. Text that is not such a placeholder stays as it is, so a broken designer
// format shows, rather than stopping the text.
std::string FormatCountdown(std::string_view format, std::span<const int> values);
