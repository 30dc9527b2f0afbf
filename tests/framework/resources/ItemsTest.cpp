/*
 * Checks the item registry, the entries that refer to items by key, and the bus command that
 * awards resources. The fixture registers five items, among them one without a resource and one
 * with a repeated key, and makes the registry the global instance that entries look in. The award
 * test builds its own bus, hands the registry to the inventory subsystem and compares both the
 * answer texts and the balances.
 */
#include "framework/resources/Items.hpp"

#include "engine/Context.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/resources/InventorySubsystem.hpp"
#include "framework/resources/ItemEntry.hpp"
#include "framework/resources/ItemResource.hpp"
#include "framework/resources/Resource.hpp"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace bus = Kestrion::Packages::Subsystem;
using bus::Inventory::InventoryCommands;

class ItemsTest : public ::testing::Test {
protected:
    ItemsTest() {
        // Keeps the awards in these tests from reporting analytics.
        diamonds.SetAutoReportAnalyticsData(false);
        hammers.SetAutoReportAnalyticsData(false);
        items.SetItems({&diamondItem, &hammerItem, &avatar, &broken, &duplicate});
        Items::SetInstance(&items);
    }
    // The global pointer refers to a member of this fixture, so it is cleared before that member
    // is destroyed.
    ~ItemsTest() override { Items::SetInstance(nullptr); }

    engine::Context context;

    Resource diamonds{"diamonds", 0, "DIAMONDS"};
    Resource hammers{"hammers", 0, "HAMMERS"};
    ItemResource diamondItem{"diamond", &diamonds};
    ItemResource hammerItem{"hammer", &hammers};
    Item avatar{"avatar_cat"};
    ItemResource broken{"broken", nullptr};
    ItemResource duplicate{"diamond", &hammers};
    Items items;
};

TEST_F(ItemsTest, LooksItemsAndResourceKeysUp) {
    EXPECT_EQ(items.GetItem("hammer"), &hammerItem);
    EXPECT_EQ(items.GetItem("diamond"), &diamondItem) << "a repeated key keeps its first item";
    EXPECT_EQ(items.GetItem(""), nullptr);
    EXPECT_EQ(items.GetItem("nothing"), nullptr);

    EXPECT_EQ(items.GetItemResourceKey(&diamonds), "diamond");
    EXPECT_EQ(items.GetItemResourceKey(nullptr), std::nullopt);
    Resource unlisted{"unlisted", 0, ""};
    EXPECT_EQ(items.GetItemResourceKey(&unlisted), std::nullopt);

    Item added{"added"};
    // A new list replaces the old one, so "hammer" is no longer found afterwards.
    items.SetItems({&added});
    EXPECT_EQ(items.GetItem("added"), &added);
    EXPECT_EQ(items.GetItem("hammer"), nullptr);
}

TEST_F(ItemsTest, AnEntryNamesItsItemByKey) {
    ItemEntry entry{"hammer", 2};
    EXPECT_EQ(entry.Item(), &hammerItem);
    entry.SetItem(avatar);
    EXPECT_EQ(entry.item, "avatar_cat");
    EXPECT_EQ(entry.Item(), &avatar);
    // An entry holds just the key and looks the item up on each call, so without a registry the
    // same entry gives null.
    Items::SetInstance(nullptr);
    EXPECT_EQ(entry.Item(), nullptr);
}

TEST_F(ItemsTest, ARewardListIsGrantedThroughTheBus) {
    // Removes a facade that an earlier test may have left, so the subsystem is added to a fresh
    // one.
    bus::Facade::RemoveInstance();
    bus::Facade::CreateInstance();
    bus::Facade& facade = *bus::Facade::Instance();
    facade.AddSystem<InventorySubsystem>(&items);

    const std::vector<ItemEntry> rewards{{"diamond", 50}, {"hammer", 3}, {"diamond", 5}};
    for (const ItemEntry& reward : rewards) {
        EXPECT_EQ(facade.Execute<std::string>(
                      InventoryCommands::AwardResource,
                      std::tuple<std::string, int, std::string>(reward.item, reward.amount, "daily")),
                  "Success");
    }
    // The key "diamond" occurs twice in the list and both rewards count: 50 + 5 = 55.
    EXPECT_EQ(diamonds.Balance(), 55);
    EXPECT_EQ(hammers.Balance(), 3);

    struct Case {
        std::string key;
        int amount;
        std::string answer;
    };
    for (const Case& c : std::vector<Case>{
             {"hammer", 1, "Success"},
             {"missing", 1, "Item with key missing not found"},
             {"avatar_cat", 1, "Item found with key avatar_cat is not of type ItemResource"},
             {"broken", 1, "Item with key broken does not have variable to award"},
             {"hammer", -4, "Amount -4 cannot be awarded"},
         }) {
        // The source is optional: a pair of key and amount is accepted as well as the triple used
        // above.
        EXPECT_EQ(facade.Execute<std::string>(InventoryCommands::AwardResource, std::pair(c.key, c.amount)),
                  c.answer);
    }
    // Of the five cases just the first adds anything, 3 + 1 = 4; the refused -4 takes nothing
    // away.
    EXPECT_EQ(hammers.Balance(), 4);
    // Parameters of the wrong type throw, while a bad key or amount is answered with a text.
    EXPECT_THROW(
        facade.Execute<std::string>(InventoryCommands::AwardResource, std::any(std::string("hammer"))),
        bus::CommandInvalidParameters);
    // The subsystem was given the address of the fixture's registry, so the bus goes before the
    // fixture does.
    bus::Facade::RemoveInstance();
}

} // namespace
