#pragma once

#include "platform/DateTime.hpp"

#include <cstdint>

namespace DateTimeExtensions {

inline constexpr platform::DateTime EpochStartTime = platform::DateTime::UnixEpoch;
inline constexpr int MinYear = 1;
inline constexpr int MaxYear = 9999;

// Whole seconds since EpochStartTime, reading the clock fields as UTC whatever the kind;
// the default (smallest) date stands for "never" and gives 0.
std::int64_t ToTimestamp(platform::DateTime date);

// Whole seconds of real time from now to the next midnight of the device's clock, so a
// daylight-saving change in between shortens or lengthens the wait.
std::int64_t GetSecondsUntilMidnight();

// ISO 8601 week number (1..53) and the week-based year it belongs to, which differs from
// the calendar year for a few days around the new year.
int GetWeekOfYear(platform::DateTime date);
int GetYear(platform::DateTime date);

// 52 or 53; throws std::out_of_range "Invalid year" outside MinYear..MaxYear.
int GetWeeksInYear(int year);

} // namespace DateTimeExtensions
