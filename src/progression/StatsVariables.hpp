#pragma once

#include "framework/variables/TypedVariables.hpp"
#include "progression/StatsController.hpp"

namespace Kestrion::Tallyworks::Utils {

// The statistics' counter variables under their storage keys, as the composition root
// keeps them for the whole run. Every key is under "PlayerData_": the level progress is
// worked out from the current-level counters, so losing them to a restart would lose the
// player's progress.
struct StatsVariables {
    IntVariable currentLevel{"PlayerData_CurrentLevel", 0};
    IntVariable blocksRemoved{"PlayerData_BlocksRemoved", 0};
    IntVariable blocksRemovedAfterLastUnlock{"PlayerData_BlocksRemovedAfterLastUnlock", 0};
    IntVariable blocksRemovedSinceLastAd{"PlayerData_BlocksRemovedSinceLastAd", 0};
    IntVariable currentXpBlocksRemoved{"PlayerData_CurrentXpBlocksRemoved", 0};
    IntVariable currentGameBlocksRemoved{"PlayerData_CurrentGameBlocksRemoved", 0};
    IntVariable allTimeBlocksRemoved{"PlayerData_AllTimeBlocksRemoved", 0};
    IntVariable mergesCountSinceLastAd{"PlayerData_MergesCountSinceLastAd", 0};
    IntVariable currentXPLevelMergesCount{"PlayerData_CurrentXPLevelMergesCount", 0};
    IntVariable allTimeMergesCount{"PlayerData_AllTimeMergesCount", 0};
    IntVariable epicRacesMergesCount{"PlayerData_EpicRacesMergesCount", 0};
    IntVariable combosCountSinceLastAd{"PlayerData_CombosCountSinceLastAd", 0};
    IntVariable currentXPLevelCombosCount{"PlayerData_CurrentXPLevelCombosCount", 0};
    IntVariable highCombosCount{"PlayerData_HighCombosCount", 0};
    IntVariable currentXPLevelTimePassed{"PlayerData_CurrentXPLevelTimePassed", 0};

    StatsController::Counters Counters() {
        return {&currentLevel,
                &blocksRemoved,
                &blocksRemovedAfterLastUnlock,
                &blocksRemovedSinceLastAd,
                &currentXpBlocksRemoved,
                &currentGameBlocksRemoved,
                &allTimeBlocksRemoved,
                &mergesCountSinceLastAd,
                &currentXPLevelMergesCount,
                &allTimeMergesCount,
                &epicRacesMergesCount,
                &combosCountSinceLastAd,
                &currentXPLevelCombosCount,
                &highCombosCount,
                &currentXPLevelTimePassed};
    }

    // Every variable, for enabling and registering with storage.
    template <class Visit>
    void ForEach(Visit&& visit) {
        const StatsController::Counters counters = Counters();
        for (const StatsController::CounterField& field : StatsController::kCounterFields) {
            visit(*(counters.*field.member));
        }
    }
};

} // namespace Kestrion::Tallyworks::Utils
