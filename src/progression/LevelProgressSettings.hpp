#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"
#include "progression/LevelProgressDetails.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

// The level table: the rows in table order.
struct LevelProgressSettings {
    static constexpr std::string_view kResourceName = "tables/LevelProgressSettings";

    std::vector<LevelProgressDetails> LevelDetailsList;

    // The designers' table; nothing, after logging an error, when it is missing or unreadable.
    static std::optional<LevelProgressSettings> Load(const engine::Resources& resources);

    friend bool operator==(const LevelProgressSettings&, const LevelProgressSettings&) = default;
};
TALLYWORKS_JSON_RECORD_DECLARE(LevelProgressSettings)

// The persisted level table, stored as its compact JSON record; unreadable text reads as
// no table.
class LevelProgressVariable
    : public ReactiveVariable_CustomSerialized<std::optional<LevelProgressSettings>,
                                               CustomSerializer_JSONRecord<LevelProgressSettings>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};
