/*
 * Tests when a time-limited starter offer is open, when its popup may appear and what discount it
 * advertises. Asking the handler whether the offer is active is more than a query: it can open a
 * new window, save its start time and notify listeners. Each test therefore sets the clock and the
 * shared variables first, then asks, then looks at the saved start. The order of the questions
 * matters, since one answer can move the window that the next one is measured against.
 */
#include "progression/StarterPackHandler.hpp"

#include "ProgressionFixture.hpp"
#include "analytics/LongVariable.hpp"
#include "framework/time/TimeController.hpp"
#include "framework/time/TimeOffsetVariable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/PlatformContext.hpp"
#include "progression/UIText_CalculateStarterPackDiscount.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kestrion::Tallyworks::Analytics::LongVariable;
using platform::DateTime;
using platform::TimeSpan;

// A fixed Unix time in seconds, so that results do not depend on the day the tests run.
constexpr std::int64_t kFirstOpen = 1'800'000'000;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

// The offer as shipped in shape: a 48-hour window from the first open, back three days
// after it ended for a player who never paid, one purchase at most.
class StarterPackHandlerTest : public progressiontest::ProgressionFixture {
protected:
    StarterPackHandlerTest() {
        handler.OnStatusUpdated().Add([this](bool open) { told.push_back(open); });
    }
    // The test clock is set through a global function, so an empty one is put back to keep it from
    // reaching other tests.
    ~StarterPackHandlerTest() override { platform::SetClockForTesting({}); }

    // The game's clock at so many seconds after the first open.
    void At(std::int64_t sinceFirstOpen) {
        // The time is captured by value, so the clock stands still until the next call and several
        // checks can share one instant.
        const DateTime now = DateTime::FromUnixSeconds(kFirstOpen + sinceFirstOpen);
        platform::SetClockForTesting([now] { return now; });
    }
    // Counts as one evaluation: it may rewrite start and adds an entry to told, so calling it
    // again at the same time is not free of effects.
    bool OpenAt(std::int64_t sinceFirstOpen) {
        At(sinceFirstOpen);
        return handler.IsActive();
    }

    platform::PlatformContext platformContext;
    IntVariable currentUnlockedBlock{"CurrentUnlockedBlock", 0};
    IntVariable minBlock{"crazy_deal_min_block_unlocked", 5};
    IntVariable popupFrequency{"crazy_deal_popup_frequency", 2};
    LongVariable firstOpen{"PlayerData_FirstOpenTimestamp", kFirstOpen};
    // In hours, whereas reopenDays counts days and the timestamps count seconds.
    IntVariable duration{"starter_pack_duration", 48};
    BoolVariable offerSwitch{"starter_pack_active", true};
    IntVariable purchases{"PlayerData_StarterPackPurchasesCount", 0};
    IntVariable maxPurchases{"StarterPackMaxPurchase", 1};
    IntVariable reopenDays{"StarterPackFrequency", 3};
    FloatVariable revenue{"IapRevenue", 0};
    // Zero means that no window has been recorded yet.
    LongVariable start{"PlayerData_StarterPackStartTimestamp", 0};
    // Built after the variables it refers to. The handler reads their current values, so tests
    // change an offer's rules after construction and see the effect at the next question.
    StarterPackHandler handler{{.popupRule = {currentUnlockedBlock, minBlock, popupFrequency},
                                .firstOpenTimestamp = firstOpen,
                                .starterPackDuration = duration,
                                .starterPackActive = offerSwitch,
                                .starterPackPurchasesCount = purchases,
                                .starterPackMaxPurchase = maxPurchases,
                                .starterPackFrequency = reopenDays,
                                .iapRevenue = revenue,
                                .starterPackStartTimestamp = start}};
    // The open or closed answer passed along with each evaluation, oldest first.
    std::vector<bool> told;
};

// In seconds, the first window ends at 172800 and may come back at 172800 + 259200 = 432000. The
// second runs 48 hours from there, to 604800. The wait is counted from the end of the window, not
// from its start or from the last time somebody asked.
TEST_F(StarterPackHandlerTest, TheWindowRunsFromTheFirstOpenAndComesBackDaysAfterItEnded) {
    EXPECT_TRUE(OpenAt(0));
    EXPECT_EQ(start.Value(), kFirstOpen) << "the first window starts at the first open, and is saved";
    EXPECT_TRUE(OpenAt(48 * kHour)) << "open until its last second, inclusive";
    EXPECT_FALSE(OpenAt(48 * kHour + 1));
    EXPECT_FALSE(OpenAt(48 * kHour + 3 * kDay - 1)) << "not yet three whole days since the end";
    EXPECT_TRUE(OpenAt(48 * kHour + 3 * kDay));
    EXPECT_EQ(start.Value(), kFirstOpen + 48 * kHour + 3 * kDay) << "a fresh window starts now";
    EXPECT_TRUE(OpenAt(96 * kHour + 3 * kDay));
    EXPECT_FALSE(OpenAt(96 * kHour + 3 * kDay + 1));
    EXPECT_EQ(told, (std::vector<bool>{true, true, false, false, true, true, false}))
        << "every evaluation is told";
}

TEST_F(StarterPackHandlerTest, ASavedStartIsKeptWhateverTheFirstOpenSays) {
    // A window reopened before a restart: the new run reads its start back.
    start.SetValue(kFirstOpen + 10 * kDay);
    // Measured from the first open, this moment would lie long after both the window and the
    // three-day wait, and a new window would start now. The offer would look open in that case
    // too, so the unchanged start is what tells the two apart.
    EXPECT_TRUE(OpenAt(10 * kDay + 47 * kHour));
    EXPECT_FALSE(OpenAt(10 * kDay + 48 * kHour + 1));
    EXPECT_EQ(start.Value(), kFirstOpen + 10 * kDay);
}

// Revenue does not touch the first window, which opens as usual. It blocks the return: 30 days is
// far beyond the three-day wait and the offer still stays closed.
TEST_F(StarterPackHandlerTest, AnyRevenueKeepsAnEndedWindowClosedForGood) {
    revenue.SetValue(0.99f);
    EXPECT_TRUE(OpenAt(0));
    EXPECT_FALSE(OpenAt(48 * kHour + 30 * kDay));
}

// Without a waiting time the closed state is never seen, because the question that finds the
// window ended also opens the next one. That window starts at the moment of asking, one second
// after the old end.
TEST_F(StarterPackHandlerTest, FrequencyZeroReopensAtTheFirstLookAfterTheEnd) {
    reopenDays.SetValue(0);
    EXPECT_TRUE(OpenAt(0));
    EXPECT_TRUE(OpenAt(48 * kHour + 1));
    EXPECT_EQ(start.Value(), kFirstOpen + 48 * kHour + 1);
}

// A duration of zero removes the window altogether: the offer is open after 400 days, yet start
// stays 0 because nothing needs to be recorded. The purchase limit and the switch are tried one at
// a time, with the purchase count reset in between, so that each closes the offer alone.
TEST_F(StarterPackHandlerTest, NoDurationMeansNoTimeLimitButTheSwitchAndPurchasesStillClose) {
    duration.SetValue(0);
    EXPECT_TRUE(OpenAt(400 * kDay));
    EXPECT_FALSE(handler.HasTimeLimit());
    purchases.SetValue(1);
    EXPECT_FALSE(handler.IsActive()) << "the maximum of purchases reached";
    purchases.SetValue(0);
    offerSwitch.SetValue(false);
    EXPECT_FALSE(handler.IsActive());
    EXPECT_EQ(start.Value(), 0) << "closed before any window was needed";
}

// A first open of 0 means unknown and not the year 1970; taken literally, the window would have
// ended decades ago. The current time is used and saved instead.
TEST_F(StarterPackHandlerTest, AnUnrecordedFirstOpenStartsTheWindowNow) {
    firstOpen.SetValue(0);
    EXPECT_TRUE(OpenAt(5 * kDay));
    EXPECT_EQ(start.Value(), kFirstOpen + 5 * kDay);
}

// The platform clock stays at one hour throughout and just the offset moves. With two days added
// it is hour 49, past the end at 48. With five days it is hour 121, past the end plus 72 hours,
// which is 120. The saved start includes the offset, so it lives on the game's clock and not the
// platform's.
TEST_F(StarterPackHandlerTest, TheGameClocksOffsetMovesTheWindow) {
    TimeOffsetVariable offset{"PlayerData_TimeOffset", TimerOffset{}};
    TimeController gameClock(offset);
    gameClock.OnEnable();
    EXPECT_TRUE(OpenAt(kHour));
    offset.SetValue(TimerOffset{.d = 2, .h = 0, .m = 0, .s = 0});
    Step(); // the offset reaches the clock with its notification
    EXPECT_FALSE(OpenAt(kHour)) << "two days on, the 48-hour window has ended";
    offset.SetValue(TimerOffset{.d = 5, .h = 0, .m = 0, .s = 0});
    Step();
    EXPECT_TRUE(OpenAt(kHour)) << "and three days after its end it is back";
    EXPECT_EQ(start.Value(), kFirstOpen + kHour + 5 * kDay);
}

// A block qualifies when its distance from the minimum of 5 is a multiple of the frequency: with 3
// these are 5 and 8, with 11 beyond the range. Zero leaves the minimum alone, and -1 admits each
// block from it on. Block 4 is included to show that nothing below the minimum qualifies.
TEST_F(StarterPackHandlerTest, ThePopupFollowsTheUnlocksFromTheMinimumAtTheSetFrequency) {
    struct Case {
        std::string name;
        int frequency;
        std::vector<int> qualifying; // of the blocks 4 to 10
    };
    const std::vector<Case> cases{{"every second block", 2, {5, 7, 9}},
                                  {"only the minimum", 0, {5}},
                                  {"every block from the minimum", -1, {5, 6, 7, 8, 9, 10}},
                                  {"every third block", 3, {5, 8}}};
    // Holds the clock at the start of the window, so the offer is open in all cases and just the
    // block rule decides.
    At(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popupFrequency.SetValue(c.frequency);
        std::vector<int> shown;
        for (int block = 4; block <= 10; ++block) {
            currentUnlockedBlock.SetValue(block);
            if (handler.CanShowStarterPackPopup()) {
                shown.push_back(block);
            }
        }
        EXPECT_EQ(shown, c.qualifying);
    }
    // Block 5 qualifies at every frequency tried above, so the refusal can come from nothing but
    // the switch.
    currentUnlockedBlock.SetValue(5);
    offerSwitch.SetValue(false);
    EXPECT_FALSE(handler.CanShowStarterPackPopup()) << "no popup while the offer is closed";
}

} // namespace

namespace {

// 2.99 of 9.99 is 70.07 percent off, shown as 70. 0.43 has no exact binary form, and its 57 must
// not slip to 56 through a tiny error. A price above the full one gives 0 and not a negative
// discount, and a full price of 0 gives 0 as there is nothing to divide by.
TEST(StarterPackDiscountTest, TheDiscountIsTheWholePercentOffTheFullPrice) {
    struct Case {
        double cost;
        double fullCost;
        int percent;
    };
    for (const Case& c : {Case{2.99, 9.99, 70}, Case{9.99, 9.99, 0}, Case{0.43, 1.0, 57}, Case{12.0, 9.99, 0},
                          Case{2.99, 0.0, 0}}) {
        SCOPED_TRACE(std::to_string(c.cost) + " of " + std::to_string(c.fullCost));
        EXPECT_EQ(UIText_CalculateStarterPackDiscount::DiscountPercent(c.cost, c.fullCost), c.percent);
    }
}

} // namespace
