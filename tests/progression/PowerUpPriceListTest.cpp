/*
 * Checks that a power-up's price comes from the last tier whose block value has been reached, and
 * that a price list is read from JSON whole or not at all. Both tests work on plain values, with
 * no engine or scene.
 */
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/serializers/JsonRecord.hpp"
#include "progression/PowerUpPriceVariable.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct TierCase {
    std::string name;
    std::vector<PriceForTier> tiers;
    int highestPower;
    int price;
};

// At a tier's block value the tier applies; below the first one the first applies.
TEST(PowerUpPriceListTest, TheTierOfTheHighestBlock) {
    // The tiers are in ascending block order. A highest power of 10 has passed 8 but not 11, so
    // the price is 20.
    const std::vector<PriceForTier> three{{0, 10}, {8, 20}, {11, 40}};
    const std::vector<TierCase> cases{
        {"below the second tier", three, 7, 10},   {"at the second tier", three, 8, 20},
        {"inside the second tier", three, 10, 20}, {"at the last tier", three, 11, 40},
        {"past the last tier", three, 15, 40},     {"below every tier", {{5, 10}, {8, 20}}, 3, 10},
    };
    for (const TierCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PowerUpPriceList{c.tiers}.TierFor(c.highestPower).Price, c.price);
    }
}

// A bad entry has to fail the whole read: a string as BlockValue, with no Price beside it, gives
// an empty optional and not a partly filled list.
TEST(PowerUpPriceListTest, ReadsTheRemoteRecord) {
    const auto list = JsonRecordDetail::Read<PowerUpPriceList>(
        R"({"PriceList":[{"BlockValue":0,"Price":20},{"BlockValue":10,"Price":30}]})");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->PriceList, (std::vector<PriceForTier>{{0, 20}, {10, 30}}));
    EXPECT_FALSE(
        JsonRecordDetail::Read<PowerUpPriceList>(R"({"PriceList":[{"BlockValue":"x"}]})").has_value());
}

} // namespace
