#include "app/AppFlowFixture.hpp"
#include "app/StarterPackAssets.hpp"
#include "engine/ui/RectTransform.hpp"
#include "platform/DateTime.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"
#include "progression/IAP_BuyButtonBase.hpp"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The starter pack's offer as a player meets it: its popup after the unlock of the
// minimum block, its countdown, its window kept across restarts, and the badge on the
// menu's store button.
namespace apptest {
namespace {

namespace ui = engine::ui;

constexpr std::int64_t kFirstOpen = 1'800'000'000;
constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

constexpr const char* kBadge = "Main Menu/Content/Menu Screens/Store Button/Starter Pack Badge";
constexpr const char* kTimeLeft = "Starter Pack Popup/Content/Panel/Time Left";

// Two 512s at the top left make 1024, the first block the offer comes with.
const Powers kTo1024{{9, 9, 3, 4, 3}, {1, 2, 1, 1, 6}, {3, 4, 3, 4, 3}, {5, 6, 5, 6, 5},
                     {3, 4, 3, 4, 3}, {5, 6, 5, 6, 5}, {2, 2, 3, 4, 3}};

class StarterPackFlowTest : public AppFlowFixture {
protected:
    // Every run of the test reads the wall clock as so many seconds after the first open.
    void SetClock(std::int64_t sinceFirstOpen) {
        const platform::DateTime now = platform::DateTime::FromUnixSeconds(kFirstOpen + sinceFirstOpen);
        platform::SetClockForTesting([now] { return now; });
    }
    void StartUpToTheMenuAt(std::int64_t sinceFirstOpen) {
        Launch();
        SetClock(sinceFirstOpen);
        auto& menu = root->Shell().mainMenu;
        StepUntil([&] { return Current() == &menu; });
        engine.FindObjectOfType<QueueablePopupsController>()->Reset();
        StepFor(0.3);
    }
    // The app quits and starts again on the same data folder. The fixture's engine cannot
    // run again once shut down, so a new one takes its place.
    void Restart() {
        root.reset();
        std::destroy_at(&engine);
        std::construct_at(&engine, OnClock(clock));
        engine::Screen::Set(1080, 1920);
    }

    // Unix seconds of the window's start as the last run left it on disk.
    std::int64_t SavedStart() {
        const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
        return std::stoll(
            stores.protectedStore->GetString("PlayerData_StarterPackStartTimestamp").value_or("0"));
    }

    // A game in progress whose best block so far is 512; the move makes 1024.
    void UnlockThe1024() {
        root->Board().allTimeMaxBlockValue.SetValue(9);
        root->Board().persistentAllTimeMaxBlockValue.SetValue(9);
        root->Shell().game.Activate();
        ContinueWith(kTo1024);
        Chain({{0, 0}, {0, 1}});
    }
    // Answers every queued popup before the starter pack's with the back key.
    void AnswerPopupsUntilTheOffer() {
        UIStateBase* offer = &root->StarterPack().popup;
        StepUntil(
            [&] {
                if (Current() == offer) {
                    return true;
                }
                if (UIStatePopup::Is(Current()) && Current() != &root->Shell().emptyPopup) {
                    StepFor(0.3);
                    engine.Pointer().PushBackKey();
                    StepFor(0.1);
                }
                return Current() == offer;
            },
            10.0);
        StepFor(0.3);
    }
};

TEST_F(StarterPackFlowTest, TheOfferFollowsTheUnlockOfTheMinimumBlockWithItsCountdown) {
    StartUpToTheMenuAt(0);
    SetClock(65);
    UnlockThe1024();
    AnswerPopupsUntilTheOffer();
    ASSERT_EQ(Current(), &root->StarterPack().popup);
    EXPECT_TRUE(Shown("Starter Pack Popup/Content/Panel/Ends In"));
    EXPECT_EQ(Text(kTimeLeft), "1d 23h 58m") << "48 hours from the first open, a minute gone";

    // The window ends while the popup shows: the popup closes and play goes on.
    SetClock(48 * kHour + 1);
    StepUntil([&] { return Current() != &root->StarterPack().popup; }, 2.0);
    StepUntil([&] { return State() == GameState::ReadyForInput; }, 3.0);
}

TEST_F(StarterPackFlowTest, AnOfferWithoutATimeLimitStaysUpUntilClosed) {
    std::ofstream(data.File("remote_config.json")) << R"({"starter_pack_duration": 0})";
    StartUpToTheMenuAt(400 * kDay);
    UnlockThe1024();
    AnswerPopupsUntilTheOffer();
    StepFor(2.0);
    ASSERT_EQ(Current(), &root->StarterPack().popup) << "nothing has run out";
    EXPECT_FALSE(Shown("Starter Pack Popup/Content/Panel/Ends In"));
    EXPECT_EQ(Text(kTimeLeft), "");
    Click("Starter Pack Popup/Content/Panel/Close Button");
    StepUntil([&] { return State() == GameState::ReadyForInput && Current() == &root->Shell().emptyPopup; });
}

TEST_F(StarterPackFlowTest, TheWindowKeepsItsStartAcrossRestarts) {
    StartUpToTheMenuAt(0);
    EXPECT_TRUE(Shown(kBadge)) << "the first window runs from the first open";
    Restart();
    StartUpToTheMenuAt(50 * kHour);
    EXPECT_FALSE(Shown(kBadge)) << "the 48 hours are over";
    Restart();
    StartUpToTheMenuAt(48 * kHour + 3 * kDay);
    EXPECT_TRUE(Shown(kBadge)) << "three days after its end, for a player who never paid";
    Restart();
    EXPECT_EQ(SavedStart(), kFirstOpen + 48 * kHour + 3 * kDay);
    StartUpToTheMenuAt(48 * kHour + 3 * kDay + kHour);
    EXPECT_TRUE(Shown(kBadge));
    Restart();
    EXPECT_EQ(SavedStart(), kFirstOpen + 48 * kHour + 3 * kDay) << "a restart does not start it again";
    StartUpToTheMenuAt(96 * kHour + 3 * kDay + 1);
    EXPECT_FALSE(Shown(kBadge)) << "nor does it end the window early or late";
}

// The offer is bought from its popup: the store's card confirms, the pack's contents arrive
// once, the popup closes, input comes back, and the offer is over.
TEST_F(StarterPackFlowTest, BuyingTheOfferCreditsItsContentsOnceAndClosesIt) {
    StartUpToTheMenuAt(0);
    SetClock(65);
    UnlockThe1024();
    AnswerPopupsUntilTheOffer();
    ASSERT_EQ(Current(), &root->StarterPack().popup);
    EXPECT_EQ(Text("Starter Pack Popup/Content/Panel/Discount/Ribbon/Percent"), "-70%")
        << "2.99 against 9.99";
    EXPECT_EQ(Text("Starter Pack Popup/Content/Panel/Diamonds Amount"), "1000");
    const int diamonds = root->Progress().diamonds.Balance();
    const int hammers = root->Currencies().hammers.Balance();
    const int swaps = root->Currencies().swaps.Balance();

    Click("Starter Pack Popup/Content/Panel/Buy Button");
    StepUntil([&] { return Shown("Store Confirmation Card"); });
    Click("Store Confirmation Card/Content/Panel/Buy Button");
    StepUntil([&] { return Current() != &root->StarterPack().popup; }, 8.0);
    StepUntil(
        [&] { return root->MenuScreens().globalInputBlocked.Count(IAP_BuyButtonBase::kProcessName) == 0; },
        5.0);
    StepFor(2.0);
    EXPECT_EQ(root->Progress().diamonds.Balance(), diamonds + 1000);
    EXPECT_EQ(root->Currencies().hammers.Balance(), hammers + 5);
    EXPECT_EQ(root->Currencies().swaps.Balance(), swaps + 5);
    EXPECT_EQ(root->StarterPack().purchasesCount.Value(), 1);
    EXPECT_FALSE(root->StarterPack().handler.IsActive()) << "one purchase is the maximum";
    EXPECT_FALSE(root->Ads().noAdsTimer.IsExpired()) << "its ad-free days have started";
}

// Bought in the store, the last purchase the offer allows folds its panel away before the
// game takes input again, and the store's list moves up into its place.
TEST_F(StarterPackFlowTest, TheStoresPanelFoldsAwayOnceTheOfferIsBoughtOut) {
    StartUpToTheMenuAt(0);
    SetClock(65);
    Click("Main Menu/Content/Menu Screens/Store Button");
    StepUntil([&] { return Current() == &root->MenuScreens().store; });
    StepFor(0.5);
    ASSERT_TRUE(Shown("Store/Content/Starter Pack Slot/Panel"));
    EXPECT_EQ(Text("Store/Content/Starter Pack Slot/Panel/Card/Time Left"), "1d 23h 58m");
    const auto listTop = [&] { return ui::RectTransform::Of(Object("Store/Content/List"))->OffsetMax().y; };
    const float below = listTop();

    Click("Store/Content/Starter Pack Slot/Panel/Card/Buy Button");
    StepUntil([&] { return Shown("Store Confirmation Card"); });
    Click("Store Confirmation Card/Content/Panel/Buy Button");
    const auto blocked = [&] {
        return root->MenuScreens().globalInputBlocked.Count(IAP_BuyButtonBase::kProcessName) > 0;
    };
    StepUntil([&] { return !Shown("Store/Content/Starter Pack Slot/Panel") || !blocked(); }, 8.0);
    EXPECT_FALSE(Shown("Store/Content/Starter Pack Slot/Panel"));
    StepUntil([&] { return !blocked(); }, 1.0);
    StepFor(0.1);
    EXPECT_GT(listTop(), below) << "the list took the panel's place";
    EXPECT_EQ(root->StarterPack().purchasesCount.Value(), 1);
    Click("Store/Content/Back Button");
    StepUntil([&] { return Current() == &root->Shell().mainMenu; });
    EXPECT_FALSE(Shown(kBadge)) << "the offer is over";
}

} // namespace
} // namespace apptest
