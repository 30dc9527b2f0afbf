#pragma once

#include "analytics/AnalyticsBridgeDefaults.hpp"
#include "analytics/BlockUnlockedAdjustIds_Configurable.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <string_view>

class PersistedVariables;

namespace engine {
class Resources;
}
namespace platform {
class IRemoteConfigService;
}

namespace app {

// The analytics bridge's own variables: the counters of the game in progress (saved, so
// that a continued game reports its whole length), the reporting memory that keeps each
// one-off report one-off across runs, the remote lists of reported unlocks and the
// partner's unlock thresholds. The other counters the bridge reads belong to the board
// and the statistics.
struct AnalyticsAssets {
    AnalyticsAssets(const engine::Resources& resources, const platform::IRemoteConfigService& remoteConfig,
                    BoolEvent* onFetch);
    AnalyticsAssets(const Kestrion::Tallyworks::Analytics::AnalyticsBridgeDefaults& defaults,
                    const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch);

    // Enables every variable and hands it to storage and remote configuration.
    void Register(PersistedVariables& variables);

    // How the game on the board ended, for a new game that replaces it: a board out of
    // moves ended by itself, any other was left for the new one.
    static std::string_view EndReasonOf(const IntVariable& gameState);

    IntVariable gamesPlayed{"PlayerData_GamesPlayed", 0};
    IntVariable blocksRemoved{"PlayerData_GameBlocksRemoved", 0};
    IntVariable hammersUsed{"PlayerData_GameHammersUsed", 0};
    IntVariable interstitialsShown{"PlayerData_GameInterstitialsShown", 0};
    IntVariable startsCount{"PlayerData_GameStartsCount", 0};
    IntVariable swapsUsed{"PlayerData_GameSwapsUsed", 0};
    IntVariable lastReportedBlocksRemoved{"PlayerData_LastReportedBlocksRemoved", 0};
    DateTimeVariable lastPlayedDate{"PlayerData_LastPlayedDate", platform::DateTime()};
    IntVariable activeDays{"PlayerData_ActiveDays", 0};
    IntArrayVariable reportedIds{"PlayerData_ReportedIds", {}};

    IntArrayVariable_Configurable firebaseBlockUnlockedLevels;
    Kestrion::Tallyworks::Analytics::BlockUnlockedAdjustIds_Configurable blockUnlockedAdjustIds;
    // Powers of two; the board reads the smallest too, to know where unlock reports start.
    IntVariable zentrixReportBlockUnlockedSmall;
    IntVariable zentrixReportBlockUnlockedMedium;
    IntVariable zentrixReportBlockUnlockedLarge;
};

} // namespace app
