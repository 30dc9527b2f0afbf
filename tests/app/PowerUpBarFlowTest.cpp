/*
 * Checks which of two swap buttons a remote setting puts on the power-up bar, and where the
 * diamond-only one leads when no swap is left. Each test writes the setting before it starts a
 * game, and the purchase tests then set the balances straight on the running root. A finished swap
 * is judged by the saved grid and balances, a refused one by the screen shown.
 */
#include "app/AppFlowFixture.hpp"
#include "app/CurrencyAssets.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using apptest::GameState;

constexpr const char* kSwapWithAd = "Game Canvas/Power Ups/Swap Button";
constexpr const char* kSwapWithoutAd = "Game Canvas/Power Ups/Swap Button Without Ad";

// The bar's swap as the remote switch "watch_ad_for_power" chooses it: off (the default),
// the one that also takes a video; on, the one paid in diamonds alone.
class PowerUpBarFlowTest : public apptest::AppFlowFixture {
protected:
    void ServeWatchAdForPower(bool on) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a game starts.
        std::ofstream(data.File("remote_config.json"))
            << R"({"watch_ad_for_power": )" << (on ? "true" : "false") << "}";
    }
    void PlayWithoutSwaps(int diamonds) {
        StartNewGame();
        ContinueWith(kSnake);
        root->Currencies().swaps.SetValue(0);
        root->Progress().diamonds.SetValue(diamonds);
        StepFor(0.2);
    }
};

class PowerUpBarSwitchFlowTest : public PowerUpBarFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PowerUpBarSwitchFlowTest, TheRemoteSwitchShowsOneSwapButton) {
    const bool on = GetParam();
    ServeWatchAdForPower(on);
    StartNewGame();
    EXPECT_EQ(Shown(kSwapWithAd), !on);
    EXPECT_EQ(Shown(kSwapWithoutAd), on);
    // Read in both cases, so the price must be right even while this button is hidden.
    EXPECT_EQ(Text(std::string(kSwapWithoutAd) + "/Cost/Text"),
              "\u25C6 " + std::to_string(root->Currencies().swapCost.Value()));
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, PowerUpBarSwitchFlowTest, ::testing::Bool());

// With no swap left the diamonds buy one, and the swap is made and saved.
TEST_F(PowerUpBarFlowTest, TheSwapWithoutAdBuysASwapWithDiamondsAndMakesIt) {
    ServeWatchAdForPower(true);
    PlayWithoutSwaps(100);
    const int cost = root->Currencies().swapCost.Value();
    // A higher cost would lead to the store instead, as in the next test.
    ASSERT_LE(cost, 100);
    Click(kSwapWithoutAd);
    StepUntil([&] { return Current() == &root->PowerUps().usePowerUp; });
    StepFor(0.3);
    Tap({0, 0});
    Tap({2, 0});
    StepUntil([&] { return State() == GameState::ReadyForInput; }, 2.0);
    StepFor(1.0);
    EXPECT_EQ(SavedGrid()[0][0].PowerOfTwo, kSnake[2][0]);
    EXPECT_EQ(SavedGrid()[2][0].PowerOfTwo, kSnake[0][0]);
    EXPECT_EQ(SavedBalance("PlayerData_Diamonds"), 100 - cost);
    // One swap bought and one spent: 0 + 1 - 1 = 0.
    EXPECT_EQ(SavedBalance("PlayerData_Swaps"), 0);
}

TEST_F(PowerUpBarFlowTest, TheSwapWithoutAdLeadsToTheStoreWhenDiamondsAreShort) {
    ServeWatchAdForPower(true);
    PlayWithoutSwaps(0);
    Click(kSwapWithoutAd);
    StepFor(0.5);
    EXPECT_EQ(Current(), &root->MenuScreens().store);
}

} // namespace
