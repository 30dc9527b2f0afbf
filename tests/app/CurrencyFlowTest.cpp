#include "app/AppFlowFixture.hpp"
#include "app/CurrencyAssets.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/serializers/ValueSerializers.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"
#include "support/RunBinary.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>

namespace {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Inventory::InventoryCommands;

class CurrencyFlowTest : public apptest::AppFlowFixture {
protected:
    app::CurrencyAssets& Currencies() { return root->Currencies(); }
    int Diamonds() { return root->Progress().diamonds.Balance(); }

    // The balance under `key` as the last run left it on disk.
    int Saved(const char* key) {
        const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
        const std::string text = stores.protectedStore->GetString(key).value_or("");
        return CustomSerializer_ObscuredInt().Deserialize(text).Value();
    }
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
    EXPECT_EQ(Saved("PlayerData_Diamonds"), 500);
    EXPECT_EQ(Saved("PlayerData_Hammers"), 9);
    EXPECT_GT(Saved("PlayerData_Swaps"), 0) << "the swaps start from their shipped start";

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

} // namespace
