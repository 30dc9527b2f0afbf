/*
 * Ties the player's counters, level rules and analytics together and starts them in a fixed order.
 * The constructor mostly hands out pointers between members, so the bridge, the level-up feature
 * and the experience manager all work on the same variables. Register then enables the variables
 * and passes them to storage, and only after that starts the experience rules, which the
 * destructor stops again.
 */
#include "app/ProgressAssets.hpp"

#include "engine/BuildInfo.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "framework/storage/StorageSystem.hpp"

namespace app {
namespace {

using Kestrion::Tallyworks::Analytics::AnalyticsBridge;
using Kestrion::Tallyworks::Utils::StatsController;

constexpr const char* kLevelsSinceVersion = "0.1.0";

} // namespace

// Members are built in the order the header declares them, not in the order written here, so a
// member whose value is used during construction must be declared earlier. The version helper's
// lambda reads _storage each time it is called: it answers false until SetStorageSystem has been
// called and that storage has loaded.
ProgressAssets::ProgressAssets(const engine::Resources& resources,
                               const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch,
                               BoardAssets& board, LanguageVariable& language)
    : _versionHelper(engine::build::kVersion, &firstInstalledVersion,
                     [this] { return _storage != nullptr && _storage->loaded(); }),
      _levelsSinceVersion("LevelsSinceVersion", kLevelsSinceVersion),
      levelProgressSettings("level_progress_settings", LevelProgressSettings::Load(resources), remoteConfig,
                            onFetch),
      levelUpStatus("level_up_status", true, remoteConfig, onFetch),
      levelUpFeature(&_versionHelper, &_levelsSinceVersion, &levelUpStatus, VersionToCheckAgainst::Current),
      analytics(resources, remoteConfig, onFetch),
      analyticsBridge(AnalyticsBridge::References{
          .highestBlock = &board.currentMaxValue,
          .gamesPlayed = &analytics.gamesPlayed,
          .currentLevel = &stats.currentLevel,
          .blocksRemoved = &analytics.blocksRemoved,
          .hammersUsed = &analytics.hammersUsed,
          .interstitialsShown = &analytics.interstitialsShown,
          .startsCount = &analytics.startsCount,
          .swapsUsed = &analytics.swapsUsed,
          .time = &currentGameTimePassed,
          .lastReportedBlocksRemoved = &analytics.lastReportedBlocksRemoved,
          .score = &board.currentScore,
          .allTimeBlocksRemoved = &stats.allTimeBlocksRemoved,
          .allTimeMergesCount = &stats.allTimeMergesCount,
          .lastPlayedDate = &analytics.lastPlayedDate,
          .activeDays = &analytics.activeDays,
          .language = &language,
          .reportedIds = &analytics.reportedIds,
          .firebaseBlockUnlockedLevels = &analytics.firebaseBlockUnlockedLevels,
          .blockUnlockedAdjustIds = &analytics.blockUnlockedAdjustIds,
          .zentrixReportBlockUnlockedSmall = &analytics.zentrixReportBlockUnlockedSmall,
          .zentrixReportBlockUnlockedMedium = &analytics.zentrixReportBlockUnlockedMedium,
          .zentrixReportBlockUnlockedLarge = &analytics.zentrixReportBlockUnlockedLarge,
          .statsController = &statsController}),
      xpManager(XpManager::References{.levelProgressSettings = &levelProgressSettings,
                                      .statsController = &statsController,
                                      .currentLevelVariable = &stats.currentLevel,
                                      .currentLevelProgressVariable = &currentLevelProgress,
                                      .levelUpStatus = &levelUpStatus,
                                      .analyticsBridge = &analyticsBridge}) {
    // The controller is declared before the event, so it is destroyed after it and the
    // subscription never outlives its target.
    raceStateChanged.Subscribe(engine::Bind<&StatsController::SetEpicRaceState>(&statsController));
}

ProgressAssets::~ProgressAssets() {
    // Runs while all members still exist; the manager holds pointers to several of them.
    xpManager.OnDisable();
}

void ProgressAssets::Register(PersistedVariables& variables) {
    // Enables a variable before storage receives it. A new variable needs a call below, or it is
    // neither enabled nor handed over.
    const auto add = [&variables](auto& variable) {
        variable.OnEnable();
        variables.Add(variable);
    };
    stats.ForEach(add);
    add(currentLevelProgress);
    add(gameplayTimePassed);
    add(currentGameTimePassed);
    add(rateMeTimePassed);
    add(displayingAd);
    add(diamonds);
    add(levelProgressSettings);
    add(levelUpStatus);
    add(firstInstalledVersion);
    analytics.Register(variables);
    // Last, so that the rules start on variables that are already enabled.
    xpManager.OnEnable();
}

} // namespace app
