/*
 * Checks the text that two countdown displays produce for a given number of seconds left. The
 * fixture freezes the clock, EndIn places the timer's end relative to that instant, and Entire or
 * Badge then builds a new label with a display and returns its text. EndIn has to come first,
 * because the text is read straight after the display is added, with no frame stepped.
 */
#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/time/TimerWithOffsetVariable.hpp"
#include "framework/utils/DateTimeExtensions.hpp"
#include "platform/PlatformContext.hpp"
#include "shell/widgets/UI_DisplayTimerVariable.hpp"
#include "shell/widgets/UI_DisplayTimerVariableOnBadge.hpp"
#include "support/EngineFixture.hpp"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using platform::DateTime;

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// The wall clock stands still at a fixed UTC time; each case sets the timer's end.
class CountdownTextTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        platform::SetClockForTesting([] { return kStart; });
    }
    // The engine goes down while the clock is still fixed; only then is the override cleared, so
    // it does not carry over into the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        platform::SetClockForTesting({});
    }

    // A negative count puts the end before the start: EndIn(-5) gives a timer that ran out five
    // seconds ago.
    void EndIn(std::int64_t seconds) {
        const std::int64_t now = DateTimeExtensions::ToTimestamp(kStart);
        timer.SetValue({now, now + seconds, {}});
    }

    engine::ui::Label& NewLabel() {
        engine::SceneObject& object = scene().CreateObject("Text");
        object.AddComponent<engine::ui::RectTransform>();
        return object.AddComponent<engine::ui::Label>();
    }

    // Each call makes a fresh label, so several formats can be read from one timer without
    // displays overwriting each other's text.
    std::string Entire(FormatMethod method) {
        engine::ui::Label& label = NewLabel();
        UI_DisplayTimerVariable::Settings settings;
        settings.timer = &timer;
        settings.text = &label;
        settings.formatMethod = method;
        label.Owner().AddComponent<UI_DisplayTimerVariable>(std::move(settings));
        return label.Text();
    }

    std::string Badge() {
        engine::ui::Label& label = NewLabel();
        label.Owner().AddComponent<UI_DisplayTimerVariableOnBadge>(timer, label);
        return label.Text();
    }

    // Static, so the clock's captureless lambda can return it. EndIn counts from the same value,
    // which makes the seconds left exact.
    inline static const DateTime kStart{2024, 3, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc};
    platform::PlatformContext platformContext;
    TimerWithOffsetVariable timer{"timer"};
};

// Each unit rolls over into the next at its boundary; a timer that ran out, however long
// ago, shows zeros.
TEST_F(CountdownTextTest, TheTimeLeftReadsInWholeUnitsAndZerosOnceOver) {
    struct Case {
        std::int64_t left;
        const char* entire;
        const char* badge;
    };
    // The badge changes form at one day: 86399 s reads 23:59:59, while 86400 s reads 1d 0h 0m and
    // seconds are no longer shown.
    for (const Case& c :
         {Case{0, "0:00:00:00", "00:00:00"}, Case{-5, "0:00:00:00", "00:00:00"},
          Case{-2 * kDay, "0:00:00:00", "00:00:00"}, Case{59, "0:00:00:59", "00:00:59"},
          Case{kMinute, "0:00:01:00", "00:01:00"}, Case{kHour - 1, "0:00:59:59", "00:59:59"},
          Case{kHour, "0:01:00:00", "01:00:00"}, Case{2 * kHour + 5 * kMinute + 9, "0:02:05:09", "02:05:09"},
          Case{kDay - 1, "0:23:59:59", "23:59:59"}, Case{kDay, "1:00:00:00", "1d 0h 0m"},
          Case{kDay + 2 * kHour + 3 * kMinute + 4, "1:02:03:04", "1d 2h 3m"}}) {
        EndIn(c.left);
        EXPECT_EQ(Entire(FormatMethod::EntireTime), c.entire) << c.left;
        EXPECT_EQ(Badge(), c.badge) << c.left;
    }
}

TEST_F(CountdownTextTest, APartShowsItsOwnUnitInTwoDigits) {
    // Every unit has a different value, so a mixed-up part would show. Hours are the remainder
    // after whole days: 04, not 76.
    EndIn(3 * kDay + 4 * kHour + 5 * kMinute + 6);
    EXPECT_EQ(Entire(FormatMethod::Days), "03");
    EXPECT_EQ(Entire(FormatMethod::Hours), "04");
    EXPECT_EQ(Entire(FormatMethod::Minutes), "05");
    EXPECT_EQ(Entire(FormatMethod::Seconds), "06");
}

} // namespace
