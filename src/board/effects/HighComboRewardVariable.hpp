#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Kestrion::Tallyworks::Board {

// The cheer and the diamond reward of one chain length.
struct ComboDetails {
    int MergeCount = 0;
    std::vector<std::string> TextLocalizationKeys;
    std::vector<int> PossibleRewards;
};
TALLYWORKS_JSON_RECORD_DECLARE(ComboDetails)

// When a chain counts as a combo, shows its text and plays the celebration, and what the
// celebration gives.
struct ComboDetailsList {
    static constexpr std::string_view kResourceName = "tables/ComboDetails";
    // A threshold that a record leaves out is never reached: a partial remote record must
    // not turn every merge into a paid celebration.
    static constexpr int kNever = std::numeric_limits<int>::max();

    int MinMergeCountToConsiderAsHighCombo = kNever;
    int MinMergeCountToShowText = kNever;
    int MinMergeCountToShowGratificationAnimation = kNever;
    std::vector<ComboDetails> ComboList;

    // The entry of exactly this length, else the last one (the longest chains); none below
    // the first entry's length or without entries.
    const ComboDetails* GetComboDetails(int mergeCount) const;

    // The designers' table; nothing, after logging an error, when it is missing or unreadable.
    static std::optional<ComboDetailsList> Load(const engine::Resources& resources);
};
TALLYWORKS_JSON_RECORD_DECLARE(ComboDetailsList)

// The persisted combo settings, stored as their JSON record.
class HighComboRewardVariable
    : public ReactiveVariable_CustomSerialized<std::optional<ComboDetailsList>,
                                               CustomSerializer_JSONRecord<ComboDetailsList>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};

} // namespace Kestrion::Tallyworks::Board
