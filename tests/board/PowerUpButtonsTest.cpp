/*
 * Presses the power-up buttons and checks when a press starts a power-up, sends the player to the
 * shop or offers a video. The hammer's button shares one price variable with the hammer: the
 * button writes the tier's price into it and the hammer is charged from it. The swap's button has
 * its own wiring to a fake ads service that answers at once. A price change travels through
 * variables, so a test calls Step before it reads the result.
 */
#include "BoardControllerFixture.hpp"
#include "board/powerup/BuyPowerUpButton.hpp"
#include "board/powerup/BuyPowerUpOrWatchAdButton.hpp"
#include "board/powerup/HammerPowerUp.hpp"
#include "board/powerup/PowerUpsVariable.hpp"
#include "board/powerup/SwapBlocksPowerUp.hpp"
#include "board/powerup/UsePowerUpButtonHelper.hpp"
#include "engine/ui/Button.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/resources/Resource_SoftCurrency.hpp"
#include "platform/RemoteConfigService.hpp"
#include "progression/PowerUpPriceVariable_Configurable.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace boardcontrollertest {
namespace {

using Kestrion::Tallyworks::Board::PowerUp::HammerPowerUp;
using Kestrion::Tallyworks::Board::PowerUp::PowerUpsVariable;
using Kestrion::Tallyworks::Board::PowerUp::PowerUpType;
using Kestrion::Tallyworks::Board::PowerUp::SwapBlocksPowerUp;
using Kestrion::Tallyworks::UI::BuyPowerUpButton;
using Kestrion::Tallyworks::UI::BuyPowerUpOrWatchAdButton;
using Kestrion::Tallyworks::UI::UsePowerUpButtonHelper;

const Layout kPlayable = {{1, 1, 2}, {3, 4, 5}, {6, 7, 8}};

// The two buttons of the bar over a board waiting for input: the hammer priced by a
// table of tiers with its helper, the swap also for a video.
class PowerUpButtonsTest : public BoardControllerFixture {
protected:
    // The base fixture comes first because it provides the controller used below. The power-ups
    // get their currency and price before the controller is wired to them, and the buttons are
    // activated once the board is there, with a Step to let the first price through.
    void SetUp() override {
        BoardControllerFixture::SetUp();
        hammers.SetHardCurrency(&diamonds);
        hammers.SetCost(&hammerPrice);
        swaps.SetHardCurrency(&diamonds);
        swaps.SetCost(&swapPrice);
        powerUps._data = {{PowerUpType::Hammer, &hammer}, {PowerUpType::SwapBlocks, &swap}};
        controller->PowerUpsController().SetWiring({.powerUps = &powerUps});
        ContinueWith(kPlayable, 8);

        engine::SceneObject& bar = scene().CreateObject("Bar");
        helper = &bar.AddComponent<UsePowerUpButtonHelper>(
            UsePowerUpButtonHelper::References{.boardController = controller,
                                               .gameStateVariable = &gameStateVariable,
                                               .tutorialInProgress = &tutorial,
                                               .powerUpType = PowerUpType::Hammer,
                                               .onUsePowerUpEvent = [this] { ++used; },
                                               .onRedirectToShopEvent = [this] { ++shop; }});
        // dynamicCostVariable is the same hammerPrice that hammers has as its cost, so the price
        // shown and the price charged come from one variable.
        buy = &bar.AddComponent<BuyPowerUpButton>(
            BuyPowerUpButton::Parts{.powerUp = &hammer, .button = &hammerButton},
            BuyPowerUpButton::Pricing{.priceVariable = &prices,
                                      .buttonHelper = helper,
                                      .dynamicCostVariable = &hammerPrice,
                                      .currentMaxValue = &currentMaxValue});
        watch = &bar.AddComponent<BuyPowerUpOrWatchAdButton>(
            BuyPowerUpOrWatchAdButton::Parts{.powerUp = &swap, .button = &swapButton},
            BuyPowerUpOrWatchAdButton::Wiring{
                .ads = {.isReady = [this] { return adReady; },
                        .attemptShow =
                            [this](std::string_view placement, std::function<void()> onRewarded,
                                   std::function<void()> onNotRewarded, std::function<void()> onNotLoaded) {
                                // Keeps the placement and runs exactly one of the three callbacks
                                // before returning, as outcome says, so a test sees the result
                                // right after the press.
                                placements.emplace_back(placement);
                                outcome == Outcome::Rewarded      ? onRewarded()
                                : outcome == Outcome::NotRewarded ? onNotRewarded()
                                                                  : onNotLoaded();
                            }},
                .powerUpType = PowerUpType::SwapBlocks,
                .boardController = controller,
                .gameStateVariable = &gameStateVariable,
                .tutorialInProgress = &tutorial,
                .genericPopupEvent = [this](std::string title, std::string text) {
                    popups.push_back(title + "/" + text);
                }});
        buy->Activated();
        watch->Activated();
        Step();
    }
    // The buttons are deactivated while the controller and the variables they point to still
    // exist.
    void TearDown() override {
        buy->Deactivated();
        watch->Deactivated();
        BoardControllerFixture::TearDown();
    }

    enum class Outcome { Rewarded, NotRewarded, NotLoaded };

    platform::FakeRemoteConfigService remoteConfig;
    // Each pair is a highest block and the price from there on: the 8 of the starting board gives
    // 20, and 11 gives 40.
    PowerUpPriceVariable_Configurable prices{
        "hammer_price_list", PowerUpPriceList{{{0, 10}, {8, 20}, {11, 40}}}, remoteConfig, nullptr};
    Resource_HardCurrency diamonds{"diamonds", 0, "DIAMONDS", false};
    // Starts at 50, a price found in no tier, so a 20 read later must have been written by the
    // button.
    IntVariable hammerPrice{"hammer_price", 50};
    IntVariable swapPrice{"swap_price", 20};
    // The player starts with no hammers, swaps or diamonds, so a use needs an award or a rewarded
    // video.
    Resource_SoftCurrency hammers{"hammers", 0, "HAMMERS", false};
    Resource_SoftCurrency swaps{"swaps", 0, "SWAPS", false};
    BoolEvent hammerStatus;
    BoolEvent swapStatus;
    HammerPowerUp hammer{&hammers, &hammerStatus};
    SwapBlocksPowerUp swap{&swaps, &swapStatus};
    PowerUpsVariable powerUps;
    BoolVariable tutorial{"tutorial", false};
    engine::ui::Button hammerButton;
    engine::ui::Button swapButton;
    UsePowerUpButtonHelper* helper = nullptr;
    BuyPowerUpButton* buy = nullptr;
    BuyPowerUpOrWatchAdButton* watch = nullptr;
    bool adReady = true;
    Outcome outcome = Outcome::Rewarded;
    std::vector<std::string> placements;
    std::vector<std::string> popups;
    int used = 0;
    int shop = 0;
};

TEST_F(PowerUpButtonsTest, TheHammersPriceFollowsTheHighestBlockAndIsWhatTheDiamondsPay) {
    EXPECT_EQ(hammerPrice.Value(), 20);
    currentMaxValue.SetValue(11);
    Step();
    EXPECT_EQ(hammerPrice.Value(), 40);

    // 45 diamonds cover the 40 of the new tier, and 5 are left once the tapped block is removed.
    diamonds.Award(45, "test");
    helper->OnClick();
    EXPECT_EQ(used, 1);
    EXPECT_EQ(controller->GameState(), GameState::UsingPowerUp);
    At(0, 0).OnClick();
    Advance(1.5);
    EXPECT_EQ(diamonds.Balance(), 5) << "charged the price shown";
}

TEST_F(PowerUpButtonsTest, WithoutATableEveryHammerCosts999) {
    // With no tiers to search, the button writes its fixed fallback price and logs the message, so
    // the hammer does not become free.
    prices.SetValue(PowerUpPriceList{});
    Step();
    EXPECT_EQ(hammerPrice.Value(), BuyPowerUpButton::kMissingTablePrice);
    EXPECT_TRUE(Logged("Missing references or price tier list is null or empty"));
}

TEST_F(PowerUpButtonsTest, APressOutsideInputOrInTheTutorialDoesNothingAndAnUnaffordableOneGoesToTheShop) {
    tutorial.SetValue(true);
    helper->OnClick();
    watch->OnClick();
    tutorial.SetValue(false);
    controller->SetGameState(GameState::ProcessMove);
    helper->OnClick();
    watch->OnClick();
    // Both counters only go up, so a sum of 0 means that neither a use nor a trip to the shop took
    // place.
    EXPECT_EQ(used + shop, 0);
    EXPECT_TRUE(placements.empty());

    controller->SetGameState(GameState::ReadyForInput);
    helper->OnClick();
    EXPECT_EQ(shop, 1) << "no hammer owned and no diamonds";
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);
}

TEST_F(PowerUpButtonsTest, AnUnaffordableSwapOffersAVideoWhoseRewardIsSpentAtOnce) {
    watch->OnClick();
    EXPECT_EQ(placements, std::vector<std::string>{std::string(BuyPowerUpOrWatchAdButton::kAdPlacement)});
    // The video adds one swap and the power-up screen opens; the unit stays in the balance because
    // no block has been chosen yet.
    EXPECT_EQ(swaps.Balance(), 1);
    EXPECT_EQ(controller->GameState(), GameState::UsingPowerUp);

    controller->ResumeGame(false);
    Step();
    outcome = Outcome::NotRewarded;
    // Takes the rewarded swap away; with one owned, the next press would start the power-up in
    // place of a video.
    swaps.TrySpend(1, "test");
    watch->OnClick();
    adReady = false;
    watch->OnClick();
    EXPECT_EQ(popups, (std::vector<std::string>{"not_rewarded_title/not_rewarded_details",
                                                "no_ad_available_title/no_ad_available_details"}));
    EXPECT_EQ(controller->GameState(), GameState::ReadyForInput);

    diamonds.Award(25, "test");
    // 25 diamonds cover the price of 20, so the press starts the power-up though adReady is still
    // false.
    watch->OnClick();
    EXPECT_EQ(controller->GameState(), GameState::UsingPowerUp) << "diamonds cover the price";
}

} // namespace
} // namespace boardcontrollertest
