#include "app/AppFlowFixture.hpp"
#include "app/CurrencyAssets.hpp"
#include "board/effects/GratificationAnimationController.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "progression/AnimatedResourcesCollectorController.hpp"
#include "support/RunBinary.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>

namespace {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Inventory::InventoryCommands;
using Kestrion::Tallyworks::Board::GratificationAnimationController;

class CurrencyFlowTest : public apptest::AppFlowFixture {
protected:
    app::CurrencyAssets& Currencies() { return root->Currencies(); }
    int Diamonds() { return root->Progress().diamonds.Balance(); }

    // The remote start balances, as the remote configuration serves them.
    void ServeStart(int diamonds, int hammers) {
        std::ofstream(data.File("remote_config.json"))
            << R"({"diamonds_start": )" << diamonds << R"(, "hammer_start": )" << hammers << "}";
    }
};

// A first run starts from the remote start balances; a later run keeps what the first left,
// whatever the remote start says by then.
TEST_F(CurrencyFlowTest, TheStartBalancesAreGivenOnceOnAFirstRun) {
    ServeStart(500, 9);
    const auto first = testsupport::RunProcess(
        TALLYWORKS_BINARY, {"--headless", "--frames", "120", "--data-dir", folder.Path().string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(SavedBalance("PlayerData_Diamonds"), 500);
    EXPECT_EQ(SavedBalance("PlayerData_Hammers"), 9);
    EXPECT_GT(SavedBalance("PlayerData_Swaps"), 0) << "the swaps start from their shipped start";

    ServeStart(700, 1);
    StartUpToTheMenu();
    EXPECT_EQ(Diamonds(), 500);
    EXPECT_EQ(Currencies().hammers.Balance(), 9);
    EXPECT_EQ(Currencies().diamondsStart.Value(), 700) << "the new start was read, and not given";
}

// The bus awards the shipped items by key and says why it cannot award an unknown one; a
// hammer bought with diamonds costs its configured price.
TEST_F(CurrencyFlowTest, TheBusAwardsShippedItemsAndRefusesUnknownKeys) {
    StartUpToTheMenu();
    Facade& bus = *Facade::Instance();
    const int swaps = Currencies().swaps.Balance();
    EXPECT_EQ(bus.Execute<std::string>(InventoryCommands::AwardResource,
                                       std::tuple<std::string, int, std::string>("swap", 3, "test")),
              "Success");
    EXPECT_EQ(Currencies().swaps.Balance(), swaps + 3);
    EXPECT_EQ(
        bus.Execute<std::string>(InventoryCommands::AwardResource, std::pair<std::string, int>("gold", 1)),
        "Item with key gold not found");

    const int diamonds = Diamonds();
    const int hammers = Currencies().hammers.Balance();
    ASSERT_TRUE(Currencies().hammers.TryConvertFromHardCurrency(1, "test"));
    EXPECT_EQ(Diamonds(), diamonds - Currencies().hammerCost.Value());
    EXPECT_EQ(Currencies().hammers.Balance(), hammers + 1);
}

// A high combo's diamonds fly from the cheer into the header's counter, which counts up as
// they land; the saved balance rises by exactly the reward, reported once.
TEST_F(CurrencyFlowTest, AHighCombosDiamondsFlyIntoTheHeaderCounter) {
    StartNewGame();
    ContinueWith(kSnake);
    const int start = Diamonds();
    EXPECT_EQ(Text("Game Canvas/Top Elements/Diamonds/Amount"), std::to_string(start));
    Chain(kSnakeChain);
    StepUntil([&] { return Shown("Game Canvas/Celebration"); }, 2.0);
    const int reward = engine.FindObjectOfType<GratificationAnimationController>()->RewardedAmount();
    ASSERT_GE(reward, 1);

    StepUntil([&] { return Shown("Game Canvas/Reward Fly-In/Coin Shower Particles"); }, 3.0);
    const auto& coins = *Object("Game Canvas/Reward Fly-In/Coin Shower Particles")
                             .GetComponent<engine::fx::ParticleEmitter>();
    EXPECT_EQ(coins.ParticleCount(), reward) << "one coin per diamond";
    EXPECT_EQ(Diamonds(), start) << "nothing is counted before a coin lands";
    StepUntil([&] { return Diamonds() > start; }, 1.5);
    EXPECT_TRUE(Shown("Game Canvas/Reward Fly-In/Coin Shower Particles"))
        << "the count rises as the coins land";

    StepUntil([&] { return !Shown("Game Canvas/Reward Fly-In/Coin Shower Particles"); }, 3.0);
    EXPECT_EQ(Diamonds(), start + reward);
    EXPECT_EQ(Text("Game Canvas/Top Elements/Diamonds/Amount"), std::to_string(start + reward));
    StepFor(0.2);
    int reports = 0;
    for (const auto& event : dynamic_cast<platform::LocalAnalyticsService&>(root->Analytics()).Events()) {
        if (event.name == "resource_source") {
            ++reports;
            EXPECT_EQ(std::get<std::int64_t>(event.parameters.at(2).value), reward);
            EXPECT_EQ(std::get<std::string>(event.parameters.at(4).value), "high_combo");
        }
    }
    EXPECT_EQ(reports, 1);
    root.reset();
    EXPECT_EQ(SavedBalance("PlayerData_Diamonds"), start + reward);
}

// A collected item slides in on the game screen's panel and counts up there; the menu
// beneath, hidden, does not pay it a second time, and the requester hears once, at the end.
TEST_F(CurrencyFlowTest, ACollectedItemSlidesInAndIsCreditedOnce) {
    StartNewGame();
    app::CurrencyAssets& currencies = Currencies();
    const int hammers = currencies.hammers.Balance();
    int told = 0;
    AnimatedResourcesCollectorController::RequestCollect(currencies.collectItemResource,
                                                         currencies.hammerItem, {{360, 700, 0}, 3, "race"},
                                                         [&](bool, float) { ++told; });
    StepFor(0.5);
    EXPECT_TRUE(Shown("Game Canvas/Reward Fly-In/Reward Panel/Pill/hammer"));
    StepUntil([&] { return told > 0; }, 4.0);
    EXPECT_EQ(currencies.hammers.Balance(), hammers + 3);
    EXPECT_FALSE(Shown("Game Canvas/Reward Fly-In/Reward Panel/Pill/hammer"));
    StepFor(1.0);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(currencies.hammers.Balance(), hammers + 3);
}

} // namespace
