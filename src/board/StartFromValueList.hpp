#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Kestrion::Tallyworks::Board {

// One option of the start-from offer: the block a new game starts with and its price.
struct StartFromValue {
    int StartPowerOfTwo = 0;
    // Diamonds; 0 is free.
    int Price = 0;

    friend bool operator==(const StartFromValue&, const StartFromValue&) = default;
};
TALLYWORKS_JSON_RECORD_DECLARE(StartFromValue)

// The start-from offer: made to players whose all-time highest block reached the required
// power, with the options in the order the screen shows them.
struct StartFromValueList {
    static constexpr std::string_view kResourceName = "tables/StartFromValues";

    int RequiredAllTimeMaxBlockUnlocked = 0;
    std::vector<StartFromValue> Items;

    // The designers' table; nothing, after logging an error, when it is missing or unreadable.
    static std::optional<StartFromValueList> Load(const engine::Resources& resources);
};
TALLYWORKS_JSON_RECORD_DECLARE(StartFromValueList)

// The persisted offer, stored as its JSON record.
class StartFromValueVariable
    : public ReactiveVariable_CustomSerialized<std::optional<StartFromValueList>,
                                               CustomSerializer_JSONRecord<StartFromValueList>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};

} // namespace Kestrion::Tallyworks::Board
