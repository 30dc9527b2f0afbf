/*
 * Looks up the combo entry for a chain length and loads the designers' table, using the JSON field
 * lists at the end.
 */
#include "board/effects/HighComboRewardVariable.hpp"

#include "framework/serializers/DesignerTable.hpp"
#include "framework/serializers/JsonRecord.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::Board {

const ComboDetails* ComboDetailsList::GetComboDetails(int mergeCount) const {
    // The first entry must have the smallest MergeCount. With entries for 5, 6 and 8, a chain of 4
    // gives null, 6 its own entry, and 7 or 20 the last one.
    if (ComboList.empty() || mergeCount < ComboList.front().MergeCount) {
        return nullptr;
    }
    const auto exact = std::ranges::find_if(
        ComboList, [mergeCount](const ComboDetails& entry) { return entry.MergeCount == mergeCount; });
    return exact != ComboList.end() ? &*exact : &ComboList.back();
}

std::optional<ComboDetailsList> ComboDetailsList::Load(const engine::Resources& resources) {
    return LoadDesignerTable<ComboDetailsList>(resources, kResourceName, "ComboDetailsList");
}

TALLYWORKS_JSON_RECORD_DEFINE(ComboDetails, MergeCount, TextLocalizationKeys, PossibleRewards)
TALLYWORKS_JSON_RECORD_DEFINE(ComboDetailsList, MinMergeCountToConsiderAsHighCombo, MinMergeCountToShowText,
                              MinMergeCountToShowGratificationAnimation, ComboList)

} // namespace Kestrion::Tallyworks::Board
