/*
 * Decides whether a remote level table may replace the default.
 */
#include "progression/LevelProgressSettings_Configurable.hpp"

#include <algorithm>

bool LevelProgressSettings_Configurable::Accepts(const std::optional<LevelProgressSettings>& value) const {
    // The value must hold a table. Emptiness needs its own test, since all_of is true for no rows.
    return !value->LevelDetailsList.empty() &&
           std::ranges::all_of(value->LevelDetailsList, [](const LevelProgressDetails& row) {
               return row.CompleteRequirements >= CompleteLevelRequirements::None &&
                      row.CompleteRequirements <= CompleteLevelRequirements::All;
           });
}
