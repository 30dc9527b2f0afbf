/*
 * Plays the store as a player would: clicks scene objects by path, steps the game until it
 * responds, then checks balance, counter, input block and saved data. A purchase goes in stages: a
 * buy button brings up the confirmation card, its answer settles the purchase, the diamond balance
 * changes, and the counter follows with the coins. Input stays blocked through those stages unless
 * the store is closed first, so several tests take the end of the block as the end of the
 * purchase. The helpers read through the fixture's root and need a running game: OpenStore starts
 * one, Restart ends it and leaves the data folder for the next.
 */
#include "app/AppFlowFixture.hpp"
#include "engine/ui/RectTransform.hpp"
#include "progression/IAP_BuyButtonBase.hpp"
#include "shell/uitools/UI_IngameLoading.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

constexpr const char* kStoreButton = "Main Menu/Content/Menu Screens/Store Button";
// The product code is part of the row's name, so a path stops matching if the code changes. Tests
// append child names such as "/Buy Button" to these card paths.
constexpr const char* kSmallPack = "Store/Content/List/Rows/Pack tallyworks.diamonds.1/Card";
constexpr const char* kMediumPack = "Store/Content/List/Rows/Pack tallyworks.diamonds.2/Card";
constexpr const char* kLargePack = "Store/Content/List/Rows/Pack tallyworks.diamonds.3/Card";
constexpr const char* kWeekPack = "Store/Content/List/Rows/Pack tallyworks.noads.week/Card";
constexpr const char* kCounter = "Store/Content/Diamonds/Amount";
constexpr const char* kCard = "Store Confirmation Card";
constexpr const char* kCardBuy = "Store Confirmation Card/Content/Panel/Buy Button";
constexpr const char* kCardCancel = "Store Confirmation Card/Content/Panel/Cancel Button";
constexpr const char* kShower = "Store/Reward Fly-In/Coin Shower Particles";

class ShopFlowTest : public apptest::AppFlowFixture {
protected:
    int Diamonds() { return root->Progress().diamonds.Balance(); }
    // Counts only blocks held under the buy button's process name; input blocked for another
    // reason does not show here.
    bool InputBlocked() {
        return root->MenuScreens().globalInputBlocked.Count(IAP_BuyButtonBase::kProcessName) > 0;
    }
    bool LoadingShown() { return engine.FindObjectOfType<UI_IngameLoading>()->Blocking(); }
    // The game dies and starts again on the same data folder; the engine, shut down with
    // the root, is made anew.
    void Restart() {
        // The root must go before the engine it shuts down. The new engine is built in the same
        // storage, so the fixture's member stays valid and is destroyed normally later. The screen
        // size is set again for the new engine, and root stays empty until the next start.
        root.reset();
        std::destroy_at(&engine);
        std::construct_at(&engine, apptest::OnClock(clock));
        engine::Screen::Set(1080, 1920);
    }
    void OpenStore() {
        StartUpToTheMenu();
        Click(kStoreButton);
        StepUntil([&] { return Current() == &root->MenuScreens().store; });
        StepFor(0.5);
    }
    // Buys the pack of the card at `pack` up to the stand-in store's card.
    void PressBuy(const std::string& pack) {
        Click(pack + "/Buy Button");
        StepUntil([&] { return Shown(kCard); });
    }
};

TEST_F(ShopFlowTest, ABoughtDiamondPackIsPaidOnceAndTheCounterCountsUpToIt) {
    OpenStore();
    const int start = Diamonds();
    EXPECT_EQ(Text(std::string(kSmallPack) + "/Buy Button/Caption"), "$1.99");
    EXPECT_EQ(Text(std::string(kSmallPack) + "/Name"), "Handful of diamonds");
    EXPECT_EQ(Text(std::string(kSmallPack) + "/Amount"), "250");

    PressBuy(kSmallPack);
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(InputBlocked());
    EXPECT_EQ(Text("Store Confirmation Card/Content/Panel/Text"),
              "Buy this pack for $1.99? This is a test store: nothing is ever charged.");
    Click(kCardBuy);
    // Waits for any change rather than for 250 more, so a wrong amount fails the next check with
    // its number instead of running out the wait.
    StepUntil([&] { return Diamonds() != start; });
    EXPECT_EQ(Diamonds(), start + 250) << "paid when the store reports it";
    EXPECT_EQ(Text(kCounter), std::to_string(start)) << "the counter waits for the coins";
    EXPECT_TRUE(InputBlocked());

    StepUntil([&] { return Text(kCounter) != std::to_string(start); }, 2.0);
    EXPECT_TRUE(Shown(kShower));
    StepUntil([&] { return !InputBlocked(); }, 5.0);
    EXPECT_EQ(Text(kCounter), std::to_string(start + 250));
    // The balance is checked again after the fly-in: coins that also paid would leave start + 500
    // here.
    EXPECT_EQ(Diamonds(), start + 250);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(root->Shop().totalRevenue.Value(), 1.99f);
    // Ends the run so that the next check reads what is left on disk, not the balance in memory.
    root.reset();
    EXPECT_EQ(SavedBalance("PlayerData_Diamonds"), start + 250);
}

// The game is killed while the coins still fly: the disk holds the whole pack already, and
// the next run neither pays it again nor loses any of it.
TEST_F(ShopFlowTest, AKillBetweenTheSuccessAndTheFlyInKeepsThePackPaidOnce) {
    OpenStore();
    const int start = Diamonds();
    PressBuy(kSmallPack);
    Click(kCardBuy);
    StepUntil([&] { return Diamonds() != start; });
    // The save has to arrive while the game still runs, before Restart shuts the root down.
    StepUntil([&] { return SavedBalance("PlayerData_Diamonds") == start + 250; }, 1.0);
    EXPECT_TRUE(InputBlocked()) << "still flying in";

    Restart();
    StartUpToTheMenu();
    EXPECT_EQ(Diamonds(), start + 250);
    EXPECT_EQ(Text("Main Menu/Content/Diamonds/Amount"), std::to_string(start + 250));
    // Leaves time for a repeated payment to show up before the balance is read again.
    StepFor(3.0);
    EXPECT_EQ(Diamonds(), start + 250);
}

TEST_F(ShopFlowTest, ACancelledPurchasePaysNothingAndGivesTheGameBack) {
    OpenStore();
    const int start = Diamonds();
    PressBuy(kSmallPack);
    Click(kCardCancel);
    StepUntil([&] { return !InputBlocked(); });
    StepFor(0.5);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(Shown(kCard));
    EXPECT_EQ(Diamonds(), start);
    EXPECT_EQ(Text(kCounter), std::to_string(start));
    EXPECT_EQ(root->Shop().totalRevenue.Value(), 0.0f);
}

// Closing the store while the store still asks does not cost the player the pack.
TEST_F(ShopFlowTest, ASuccessAfterTheStoreClosedIsStillPaid) {
    OpenStore();
    const int start = Diamonds();
    PressBuy(kSmallPack);
    Click("Store/Content/Back Button");
    StepUntil([&] { return Current() == &root->Shell().mainMenu; });
    // Leaving the store frees the input although the card is still unanswered. The payment below
    // therefore gets a fixed half second, since a wait for free input would end at once.
    EXPECT_FALSE(InputBlocked());
    EXPECT_FALSE(LoadingShown());
    Click(kCardBuy);
    StepFor(0.5);
    EXPECT_EQ(Diamonds(), start + 250);
    EXPECT_EQ(Text("Main Menu/Content/Diamonds/Amount"), std::to_string(start + 250));
}

TEST_F(ShopFlowTest, TheAdFreeWeekPackStartsTheAdFreeDaysBeforeItsDiamondsFly) {
    OpenStore();
    EXPECT_TRUE(Shown(std::string(kWeekPack) + "/No Ads Bonus"));
    EXPECT_EQ(Text(std::string(kWeekPack) + "/No Ads Bonus"), "+ 1 week without ads");
    EXPECT_TRUE(Shown("Store/Content/List/Rows/No Ads Row/Remove Ads"));
    const int start = Diamonds();
    PressBuy(kWeekPack);
    Click(kCardBuy);
    // Stops at the first step with a changed balance, so the ad-free checks below prove that those
    // days have begun by then, while the coins have yet to land.
    StepUntil([&] { return Diamonds() != start; });
    EXPECT_TRUE(root->Ads().noAdsHandler.HasTemporarilyNoAdsActive());
    EXPECT_TRUE(root->Ads().hadNoAdsActive.Value());
    EXPECT_FALSE(root->Ads().boughtNoAds.Value()) << "a week, not for good";
    StepUntil([&] { return !InputBlocked(); }, 5.0);
    EXPECT_EQ(Diamonds(), start + 300);
    EXPECT_TRUE(Shown("Store/Content/List/Rows/No Ads Row/Ads Off"));
}

TEST_F(ShopFlowTest, TheRemoveAdsPackRemovesAdsForGoodAndItsOfferGoes) {
    OpenStore();
    PressBuy("Store/Content/List/Rows/No Ads Row/Remove Ads");
    Click(kCardBuy);
    // This pack is not checked by its diamonds, so the end of the input block marks the purchase
    // as done.
    StepUntil([&] { return !InputBlocked(); });
    EXPECT_TRUE(root->Ads().boughtNoAds.Value());
    Click("Store/Content/Back Button");
    StepUntil([&] { return Current() == &root->Shell().mainMenu; });
    Click(kStoreButton);
    StepFor(0.5);
    // The whole row is gone after a permanent removal, whereas the week pack keeps the row and
    // shows "Ads Off" in it.
    EXPECT_FALSE(Shown("Store/Content/List/Rows/No Ads Row"));
    EXPECT_FALSE(Shown(std::string(kWeekPack) + "/No Ads Bonus"));
}

// A pack the remote configuration takes off sale hides its card, and the column closes up:
// the pack under it rises by the card and one spacing.
TEST_F(ShopFlowTest, APackTakenOffSaleLeavesTheStoresColumn) {
    const auto top = [&](const char* path) {
        return engine::ui::RectTransform::Of(Object(path))->Position().y;
    };
    OpenStore();
    // Measured with the medium pack still on sale, as the baseline for the second run.
    const float shownTop = top(kLargePack);
    ASSERT_TRUE(Shown(kMediumPack));
    root.reset();

    // Written between the two runs, so the next start finds it. The temporary stream closes at the
    // end of this statement, which puts the text on disk before Restart.
    std::ofstream(data.File("remote_config.json"))
        << R"({"iap_pack_diamonds_2": {"active": false, "code": "tallyworks.diamonds.2", "priceUSD": 4.99}})";
    Restart();
    OpenStore();
    EXPECT_FALSE(Shown(kMediumPack));
    EXPECT_TRUE(Shown(kLargePack));
    // The card is 170 high and the spacing 20, so the large pack's y must grow by 190: from -600,
    // say, to -410.
    EXPECT_FLOAT_EQ(top(kLargePack) - shownTop, 170 + 20) << "canvas y grows upwards";
}

TEST_F(ShopFlowTest, PowerUpWithoutDiamondsAndTheGameCounterLeadToTheStore) {
    StartNewGame();
    // Both must be zero: there is no hammer to use and no diamond to pay for one, which leaves the
    // store as the way on.
    root->Progress().diamonds.SetValue(0);
    root->Currencies().hammers.SetValue(0);
    StepFor(0.2);
    Click("Game Canvas/Power Ups/Hammer Button");
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->MenuScreens().store);
    Click("Store/Content/Back Button");
    // Back returns to the game the store was opened from, not to the menu, so the counter can be
    // tried next.
    StepUntil([&] { return Current() == &root->Shell().game; });
    Click("Game Canvas/Top Elements/Diamonds");
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->MenuScreens().store);
}

} // namespace
