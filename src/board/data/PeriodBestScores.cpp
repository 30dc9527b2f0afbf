/*
 * Keeps four running best scores by comparing the time of each finished game with that of the one
 * before. Record clears the records whose period has changed, raises those the score beats, then
 * stamps the time for the next call. The four period tests share one signature, so a single loop
 * can serve all the records.
 */
#include "board/data/PeriodBestScores.hpp"

#include "framework/time/TimeController.hpp"
#include "framework/utils/DateTimeExtensions.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <array>

namespace Kestrion::Tallyworks::Board::Data {

bool PeriodBestScores::SameDay(platform::DateTime a, platform::DateTime b) {
    return a.Date() == b.Date();
}

bool PeriodBestScores::SameWeek(platform::DateTime a, platform::DateTime b) {
    // Pairs the week number with the week-based year, not the calendar year: 30 December 2024 and
    // 2 January 2025 both lie in ISO week 1 of 2025 and must match.
    return SameYear(a, b) && DateTimeExtensions::GetWeekOfYear(a) == DateTimeExtensions::GetWeekOfYear(b);
}

bool PeriodBestScores::SameMonth(platform::DateTime a, platform::DateTime b) {
    return a.Year() == b.Year() && a.Month() == b.Month();
}

bool PeriodBestScores::SameYear(platform::DateTime a, platform::DateTime b) {
    return DateTimeExtensions::GetYear(a) == DateTimeExtensions::GetYear(b);
}

void PeriodBestScores::Record(const platform::BigInteger& score) {
    // The game clock carries the developer tools' offset; the periods are the player's own.
    const platform::DateTime now = TimeController::Now().ToLocalTime();
    // Without a stored time MinValue matches no current period, so each record present restarts
    // from 0.
    const platform::DateTime last = _records.lastGameOverTime != nullptr ? _records.lastGameOverTime->Value()
                                                                         : platform::DateTime::MinValue;

    struct Period {
        BigIntegerVariable* record;
        bool (*samePeriod)(platform::DateTime, platform::DateTime);
    };
    const std::array<Period, 4> periods{{{_records.bestDay, &SameDay},
                                         {_records.bestWeek, &SameWeek},
                                         {_records.bestMonth, &SameMonth},
                                         {_records.bestYear, &SameYear}}};
    for (const Period& period : periods) {
        if (period.record == nullptr) {
            continue;
        }
        // From Monday to Tuesday of one week, with a day best of 500 and a week best of 900, a
        // score of 600 resets the day to 0 and then sets it to 600, while the week stays at 900.
        if (!period.samePeriod(now, last)) {
            period.record->SetValue(platform::BigInteger(0));
        }
        if (score > period.record->Value()) {
            period.record->SetValue(score);
        }
    }
    // Stamped even when no record was beaten: with an old stamp the next game would clear the
    // records again.
    if (_records.lastGameOverTime != nullptr) {
        _records.lastGameOverTime->SetValue(now);
    }
}

} // namespace Kestrion::Tallyworks::Board::Data
