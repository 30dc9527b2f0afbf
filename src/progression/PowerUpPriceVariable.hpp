#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

// The diamonds one power-up costs from a highest block power on.
struct PriceForTier {
    int BlockValue = 0;
    int Price = 0;

    friend bool operator==(const PriceForTier&, const PriceForTier&) = default;
};
TALLYWORKS_JSON_RECORD_DECLARE(PriceForTier)

// A power-up's price tiers in table order.
struct PowerUpPriceList {
    std::vector<PriceForTier> PriceList;

    // The tier for the highest block power `highestPower`: the last one when its block
    // value is reached, else the last one, searching backwards, whose block value is; the
    // first tier when none is. Only for a list with tiers.
    const PriceForTier& TierFor(int highestPower) const;

    // The designers' table of `name` under tables/; nothing, after logging, when unreadable.
    static std::optional<PowerUpPriceList> Load(const engine::Resources& resources, std::string_view name);

    friend bool operator==(const PowerUpPriceList&, const PowerUpPriceList&) = default;
};
TALLYWORKS_JSON_RECORD_DECLARE(PowerUpPriceList)

// A persisted price table, stored as its compact JSON record; unreadable text reads as no
// table.
class PowerUpPriceVariable
    : public ReactiveVariable_CustomSerialized<std::optional<PowerUpPriceList>,
                                               CustomSerializer_JSONRecord<PowerUpPriceList>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};
