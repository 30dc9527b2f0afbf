/*
 * Checks two widgets that add an amount to one unit of a shared time offset. A case writes the
 * offset variable, builds a widget bound to it, calls Add and reads the sum back from the
 * variable, not from the widget. Debug_MainUnitTimer brings the sum into clock ranges, while
 * Debug_UnitTimeOffset changes its own unit and leaves the others alone. Further tests cover the
 * label text and a save and load round trip.
 */
#include "devtools/Debug_MainUnitTimer.hpp"
#include "devtools/Debug_UnitTimeOffset.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/time/TimeOffsetVariable.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <vector>

// Lets the failure messages show offsets.
void PrintTo(const TimerOffset& offset, std::ostream* out) {
    *out << "{d " << offset.d << ", h " << offset.h << ", m " << offset.m << ", s " << offset.s << "}";
}

namespace {

class DebugTimeOffsetTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    template <class Widget>
    Widget& Make(TimeUnit unit) {
        // Widgets from earlier calls stay in the scene, bound to the same offset; `label` points
        // at the newest label only.
        engine::SceneObject& object = scene().CreateObject("Offset widget");
        label = &object.AddComponent<engine::ui::Label>();
        return object.AddComponent<Widget>(&offset, label, unit);
    }

    // Each case starts from `before`, adds `amount` to `unit` and expects `after`.
    struct Case {
        TimerOffset before;
        TimeUnit unit;
        int amount;
        TimerOffset after;
    };
    template <class Widget>
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            offset.SetValue(c.before);
            Make<Widget>(c.unit).Add(c.amount);
            EXPECT_EQ(offset.Value(), c.after) << ::testing::PrintToString(c.before) << " + " << c.amount
                                               << " of unit " << static_cast<int>(c.unit);
        }
    }

    TimeOffsetVariable offset{"time_offset", {}};
    engine::ui::Label* label = nullptr;
};

TEST_F(DebugTimeOffsetTest, TheMainTimerCarriesAndBorrowsBetweenSecondsMinutesAndHours) {
    // Units below a day wrap into their range and the day count takes the rest, sign included.
    // From zero, -130 minutes is -3 hours and +50 minutes, and -3 hours is day -1 at hour 21.
    // Adding 0 still normalises: 30 hours become 1 day 6 hours.
    Check<Debug_MainUnitTimer>({
        {{0, 5, 59, 0}, TimeUnit::Minutes, 1, {0, 6, 0, 0}},
        {{3, 0, 10, 0}, TimeUnit::Hours, -1, {2, 23, 10, 0}},
        {{0, 0, 0, 59}, TimeUnit::Seconds, 1, {0, 0, 1, 0}},
        {{0, 23, 59, 59}, TimeUnit::Seconds, 1, {1, 0, 0, 0}},
        {{0, 0, 0, 0}, TimeUnit::Seconds, -1, {-1, 23, 59, 59}},
        {{0, 0, 0, 0}, TimeUnit::Seconds, 125, {0, 0, 2, 5}},
        {{0, 0, 0, 0}, TimeUnit::Minutes, -130, {-1, 21, 50, 0}},
        {{0, 0, 0, 0}, TimeUnit::Days, -1, {-1, 0, 0, 0}},
        {{400, 0, 0, 0}, TimeUnit::Days, 1, {401, 0, 0, 0}},
        {{0, 30, 0, 0}, TimeUnit::Seconds, 0, {1, 6, 0, 0}},
    });
}

TEST_F(DebugTimeOffsetTest, TheUnitWidgetStoresTheSumAsItIs) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // No carry here: 59 + 1 minutes stays 60, and hours may go to -1. At the top of int the sum
    // stops at kMax instead of overflowing.
    Check<Debug_UnitTimeOffset>({
        {{0, 5, 59, 0}, TimeUnit::Minutes, 1, {0, 5, 60, 0}},
        {{0, 0, 0, 0}, TimeUnit::Hours, -1, {0, -1, 0, 0}},
        {{2, 0, 0, 0}, TimeUnit::Days, 3, {5, 0, 0, 0}},
        {{0, 0, 0, kMax}, TimeUnit::Seconds, 1, {0, 0, 0, kMax}},
    });
}

TEST_F(DebugTimeOffsetTest, TheLabelShowsItsUnitAndFollowsChangesWhileEnabled) {
    offset.SetValue({1, 2, 3, 4});
    Step();
    Debug_UnitTimeOffset& hours = Make<Debug_UnitTimeOffset>(TimeUnit::Hours);
    EXPECT_EQ(label->Text(), "2");
    hours.Add(5);
    Step();
    EXPECT_EQ(label->Text(), "7");
    hours.SetEnabled(false);
    offset.SetValue({1, 9, 3, 4});
    Step();
    EXPECT_EQ(label->Text(), "7");
    // Enabling refreshes the text at once, with no Step between; the 9 was set while the widget
    // was off.
    hours.SetEnabled(true);
    EXPECT_EQ(label->Text(), "9");
}

TEST_F(DebugTimeOffsetTest, TheOffsetIsStoredForTheNextRun) {
    Make<Debug_MainUnitTimer>(TimeUnit::Minutes).Add(-1);
    const std::string saved = offset.Serialized_Save();
    EXPECT_EQ(saved, R"({"d":-1,"h":23,"m":59,"s":0})");
    // Built with zeros, so the value checked below comes from the saved text: one minute before
    // zero is day -1 at 23:59.
    TimeOffsetVariable restarted{"time_offset", {}};
    restarted.Serialized_Load(saved);
    EXPECT_EQ(restarted.Value(), (TimerOffset{-1, 23, 59, 0}));
}

} // namespace
