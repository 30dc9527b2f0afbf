/*
 * Feeds scores at chosen dates to the record keeper and checks how the day, week, month and year
 * bests react. A test sets the four records and the time of the last game over, moves the clock to
 * a date, records a score there and compares the four bests in that fixed order. A record whose
 * period is over drops its old best first, so even a lower score can then replace it.
 */
#include "board/data/PeriodBestScores.hpp"

#include "framework/Dispatcher.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/PlatformContext.hpp"
#include "support/EngineFixture.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

using Kestrion::Tallyworks::Board::Data::PeriodBestScores;
using platform::BigInteger;
using platform::DateTime;

struct Date {
    int year;
    int month;
    int day;
};

// Records game overs at chosen local dates; the clock is read in the process's own time zone,
// so each date is set as a local noon, clear of any daylight-saving change.
class PeriodBestScoresTest : public testsupport::EngineFixture {
protected:
    // The platform hooks of the run (the clock a test sets).
    platform::PlatformContext platformContext;

    // The variables announce their changes through the main-thread dispatcher.
    void SetUp() override { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }
    // The destructor body runs before the members go, so platformContext still exists while the
    // test clock is removed.
    ~PeriodBestScoresTest() override { platform::SetClockForTesting({}); }

    static DateTime LocalNoon(Date date) {
        return DateTime(date.year, date.month, date.day, 12, 0, 0, 0, platform::DateTimeKind::Local);
    }
    void GameOverAt(Date date, int score) {
        const DateTime utc = LocalNoon(date).ToUniversalTime();
        platform::SetClockForTesting([utc] { return utc; });
        records.Record(BigInteger(score));
    }
    std::array<BigInteger, 4> Bests() const {
        return {bestDay.Value(), bestWeek.Value(), bestMonth.Value(), bestYear.Value()};
    }
    void SetBests(int value) {
        for (BigIntegerVariable* record : {&bestDay, &bestWeek, &bestMonth, &bestYear}) {
            record->SetValue(BigInteger(value));
        }
    }

    BigIntegerVariable bestDay{"best_day", BigInteger(0)};
    BigIntegerVariable bestWeek{"best_week", BigInteger(0)};
    BigIntegerVariable bestMonth{"best_month", BigInteger(0)};
    BigIntegerVariable bestYear{"best_year", BigInteger(0)};
    DateTimeVariable lastGameOverTime{"last_game_over_time", DateTime::MinValue};
    // Holds the addresses of the five variables, so it stands after them: they are built before it
    // and destroyed after it.
    PeriodBestScores records{{&bestDay, &bestWeek, &bestMonth, &bestYear, &lastGameOverTime}};
};

TEST_F(PeriodBestScoresTest, OnlyAStrictlyHigherScoreRaisesARecord) {
    struct Case {
        int score;
        int expected;
    };
    for (const Case c : {Case{99, 100}, Case{100, 100}, Case{101, 101}}) {
        SCOPED_TRACE(c.score);
        SetBests(100);
        // Both games fall on the same day, so no record starts again and only the comparison with
        // 100 decides: 99 and 100 leave it, 101 raises it.
        lastGameOverTime.SetValue(LocalNoon({2025, 3, 12}));
        GameOverAt({2025, 3, 12}, c.score);
        const BigInteger expected(c.expected);
        EXPECT_EQ(Bests(), (std::array<BigInteger, 4>{expected, expected, expected, expected}));
    }
}

// Week and year follow ISO 8601 while the month follows the calendar. From 3 to 4 January 2021, a
// Sunday and a Monday, week 53 of ISO year 2020 gives way to week 1 of 2021: day, week and year
// start again and January goes on.
TEST_F(PeriodBestScoresTest, EachRecordStartsAgainWhenItsPeriodHasEnded) {
    struct Case {
        const char* name;
        Date last;
        Date now;
        // Which of day, week, month and year start again.
        std::array<bool, 4> reset;
    };
    const Case cases[] = {
        {"same day", {2025, 3, 12}, {2025, 3, 12}, {false, false, false, false}},
        {"next day of the week", {2025, 3, 12}, {2025, 3, 13}, {true, false, false, false}},
        {"Sunday to Monday", {2025, 3, 16}, {2025, 3, 17}, {true, true, false, false}},
        {"month edge inside a week", {2025, 4, 30}, {2025, 5, 1}, {true, false, true, false}},
        // 1 January 2021 still belongs to week 53 of ISO year 2020.
        {"new calendar year, same ISO week", {2020, 12, 31}, {2021, 1, 1}, {true, false, true, false}},
        {"new ISO year inside January", {2021, 1, 3}, {2021, 1, 4}, {true, true, false, true}},
        // 30 December 2024 opens ISO year 2025.
        {"new ISO year inside December", {2024, 12, 29}, {2024, 12, 30}, {true, true, false, true}},
        // Both days are day 364 of December in ISO year 2020, a year apart.
        {"same ISO year, a calendar year apart", {2019, 12, 30}, {2020, 12, 29}, {true, true, true, false}},
        {"first game over ever", {1, 1, 1}, {2025, 3, 12}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBests(100);
        // Year 1 stands for a player without an earlier game and becomes MinValue itself, the
        // default of the variable, not a noon on that day.
        lastGameOverTime.SetValue(c.last.year == 1 ? DateTime::MinValue : LocalNoon(c.last));
        GameOverAt(c.now, 50);
        std::array<BigInteger, 4> expected;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // 50 is below the old 100, so it can only appear in a record that was reset.
            expected[i] = BigInteger(c.reset[i] ? 50 : 100);
        }
        EXPECT_EQ(Bests(), expected);
        EXPECT_EQ(lastGameOverTime.Value(), LocalNoon(c.now));
    }
}

TEST_F(PeriodBestScoresTest, ARecordResetByARolloverKeepsAZeroScoreAtZero) {
    SetBests(100);
    lastGameOverTime.SetValue(LocalNoon({2025, 3, 16}));
    GameOverAt({2025, 3, 17}, 0);
    EXPECT_EQ(Bests(), (std::array<BigInteger, 4>{0, 0, 100, 100}));
}

// After Monday's 300 the 200 changes nothing, and Tuesday's 250 replaces only the day's best. 1
// April lies in a later week than 17 March, so day, week and month take 150 while the year keeps
// 300.
TEST_F(PeriodBestScoresTest, RecordsKeepTheBestOfTheirPeriodOverSeveralGames) {
    GameOverAt({2025, 3, 10}, 300); // Monday
    GameOverAt({2025, 3, 10}, 200);
    GameOverAt({2025, 3, 11}, 250);
    EXPECT_EQ(Bests(), (std::array<BigInteger, 4>{250, 300, 300, 300}));
    GameOverAt({2025, 3, 17}, 100); // next Monday
    EXPECT_EQ(Bests(), (std::array<BigInteger, 4>{100, 100, 300, 300}));
    GameOverAt({2025, 4, 1}, 150);
    EXPECT_EQ(Bests(), (std::array<BigInteger, 4>{150, 150, 150, 300}));
}

} // namespace
