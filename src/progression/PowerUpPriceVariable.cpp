/*
 * Picks a power-up's price tier from the highest block power, and loads the price tables from the
 * designers' resources.
 */
#include "progression/PowerUpPriceVariable.hpp"

#include "framework/serializers/DesignerTable.hpp"
#include "framework/serializers/JsonRecord.hpp"

#include <string>

const PriceForTier& PowerUpPriceList::TierFor(int highestPower) const {
    if (PriceList.back().BlockValue <= highestPower) {
        return PriceList.back();
    }
    // Searching from the end lets the later of two equal block values win. With block values 0, 5
    // and 10, a power of 7 gives the tier of 5, and 12 has already returned the last.
    for (auto tier = PriceList.rbegin(); tier != PriceList.rend(); ++tier) {
        if (tier->BlockValue <= highestPower) {
            return *tier;
        }
    }
    return PriceList.front();
}

std::optional<PowerUpPriceList> PowerUpPriceList::Load(const engine::Resources& resources,
                                                       std::string_view name) {
    return LoadDesignerTable<PowerUpPriceList>(resources, "tables/" + std::string(name), "PowerUpPriceList");
}

TALLYWORKS_JSON_RECORD_DEFINE(PriceForTier, BlockValue, Price)
TALLYWORKS_JSON_RECORD_DEFINE(PowerUpPriceList, PriceList)
