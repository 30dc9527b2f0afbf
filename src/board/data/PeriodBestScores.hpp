#pragma once

#include "platform/BigInteger.hpp"
#include "platform/DateTime.hpp"

class BigIntegerVariable;
class DateTimeVariable;

namespace Kestrion::Tallyworks::Board::Data {

// The best scores of the current day, ISO week, month and year, kept across games and app
// runs in their persisted variables, with the time of the last recorded game over that
// tells which of them still belong to the running period.
class PeriodBestScores {
public:
    struct Records {
        BigIntegerVariable* bestDay = nullptr;
        BigIntegerVariable* bestWeek = nullptr;
        BigIntegerVariable* bestMonth = nullptr;
        BigIntegerVariable* bestYear = nullptr;
        // Device local time of the last recorded game over.
        DateTimeVariable* lastGameOverTime = nullptr;
    };

    PeriodBestScores() = default;
    explicit PeriodBestScores(Records records) : _records(records) {}

    // Records a game that ended now (the game clock read as device local time): every
    // record whose period has ended since the last game over starts again from 0, then
    // each one takes the score when it is strictly higher.
    void Record(const platform::BigInteger& score);

    // Each period is compared as a whole: the day by its calendar date, the week by its ISO
    // year and number, the month by its calendar year and month, and the year by its ISO
    // week-numbering year, so that the year record follows the week-based year.
    static bool SameDay(platform::DateTime a, platform::DateTime b);
    static bool SameWeek(platform::DateTime a, platform::DateTime b);
    static bool SameMonth(platform::DateTime a, platform::DateTime b);
    static bool SameYear(platform::DateTime a, platform::DateTime b);

private:
    Records _records;
};

} // namespace Kestrion::Tallyworks::Board::Data
