/*
 * Sets up the analytics variables from the designers' defaults and registers them. The public
 * constructor with resources loads the defaults once and passes them to the second one, which
 * fills the remote lists and the partner's thresholds; the counters start from the values in their
 * declarations. Register then has to run before the variables are enabled and known to storage.
 */
#include "app/AnalyticsAssets.hpp"

#include "analytics/AnalyticsBridge.hpp"
#include "board/GameState.hpp"
#include "framework/storage/PersistedVariables.hpp"

#include <limits>

namespace app {
namespace {

using Kestrion::Tallyworks::Analytics::AnalyticsBridgeDefaults;
using Kestrion::Tallyworks::Analytics::GameEndReason;
using Kestrion::Tallyworks::Board::GameState;

// The designers' values; when their file is unusable (already logged) no unlock is
// reported to analytics or the partner, while every other report goes on.
AnalyticsBridgeDefaults DefaultsOf(const engine::Resources& resources) {
    // Load gives an optional, so an unusable file leads to the fallback below and not to a failed
    // start.
    if (auto loaded = AnalyticsBridgeDefaults::Load(resources)) {
        return *loaded;
    }
    // The largest int, 2147483647, is far above the power of any block, so as a threshold it is
    // not reached.
    constexpr int kNever = std::numeric_limits<int>::max();
    return {kNever, kNever, kNever, "firebase_block_unlocked_levels", {}, "block_unlocked_adjust_ids"};
}

} // namespace

AnalyticsAssets::AnalyticsAssets(const engine::Resources& resources,
                                 const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
    : AnalyticsAssets(DefaultsOf(resources), remoteConfig, onFetch) {}

// The adjust ids start from an empty list, since the defaults supply only their key.
AnalyticsAssets::AnalyticsAssets(const AnalyticsBridgeDefaults& defaults,
                                 const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
    : firebaseBlockUnlockedLevels(defaults.firebaseBlockUnlockedLevelsKey,
                                  defaults.firebaseBlockUnlockedLevels, remoteConfig, onFetch),
      blockUnlockedAdjustIds(defaults.blockUnlockedAdjustIdsKey, {}, remoteConfig, onFetch),
      zentrixReportBlockUnlockedSmall("ReportZentrixBlockUnlockedSmall",
                                      defaults.zentrixReportBlockUnlockedSmall),
      zentrixReportBlockUnlockedMedium("ReportZentrixBlockUnlockedMedium",
                                       defaults.zentrixReportBlockUnlockedMedium),
      zentrixReportBlockUnlockedLarge("ReportZentrixBlockUnlockedLarge",
                                      defaults.zentrixReportBlockUnlockedLarge) {}

// Reads the state at the moment of the call, so call it before the new game overwrites the
// variable. Any value but GameOver, a move in progress included, counts as a restart.
std::string_view AnalyticsAssets::EndReasonOf(const IntVariable& gameState) {
    return static_cast<GameState>(gameState.Value()) == GameState::GameOver ? GameEndReason::GameOver
                                                                            : GameEndReason::Restart;
}

void AnalyticsAssets::Register(PersistedVariables& variables) {
    // Generic because the variables are of several types. A variable added to the struct needs its
    // own line below, or it is neither enabled nor stored.
    const auto add = [&variables](auto& variable) {
        variable.OnEnable();
        variables.Add(variable);
    };
    add(gamesPlayed);
    add(blocksRemoved);
    add(hammersUsed);
    add(interstitialsShown);
    add(startsCount);
    add(swapsUsed);
    add(lastReportedBlocksRemoved);
    add(lastPlayedDate);
    add(activeDays);
    add(reportedIds);
    add(firebaseBlockUnlockedLevels);
    add(blockUnlockedAdjustIds);
    add(zentrixReportBlockUnlockedSmall);
    add(zentrixReportBlockUnlockedMedium);
    add(zentrixReportBlockUnlockedLarge);
}

} // namespace app
