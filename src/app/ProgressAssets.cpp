#include "app/ProgressAssets.hpp"

#include "engine/BuildInfo.hpp"
#include "framework/storage/PersistedVariables.hpp"

namespace app {
namespace {

using Kestrion::Tallyworks::Analytics::AnalyticsBridge;
using Kestrion::Tallyworks::Utils::StatsController;

constexpr const char* kLevelsSinceVersion = "0.1.0";

} // namespace

ProgressAssets::ProgressAssets(const engine::Resources& resources,
                               const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch)
    : _versionHelper(engine::build::kVersion, nullptr, {}),
      _levelsSinceVersion("LevelsSinceVersion", kLevelsSinceVersion),
      levelProgressSettings("level_progress_settings", LevelProgressSettings::Load(resources), remoteConfig,
                            onFetch),
      levelUpStatus("level_up_status", true, remoteConfig, onFetch),
      levelUpFeature(&_versionHelper, &_levelsSinceVersion, &levelUpStatus, VersionToCheckAgainst::Current),
      analyticsBridge(AnalyticsBridge::References{.currentLevel = &stats.currentLevel,
                                                  .time = &currentGameTimePassed,
                                                  .allTimeBlocksRemoved = &stats.allTimeBlocksRemoved,
                                                  .allTimeMergesCount = &stats.allTimeMergesCount,
                                                  .statsController = &statsController}),
      xpManager(XpManager::References{.levelProgressSettings = &levelProgressSettings,
                                      .statsController = &statsController,
                                      .currentLevelVariable = &stats.currentLevel,
                                      .currentLevelProgressVariable = &currentLevelProgress,
                                      .levelUpStatus = &levelUpStatus,
                                      .analyticsBridge = &analyticsBridge}) {
    raceStateChanged.Subscribe(engine::Bind<&StatsController::SetEpicRaceState>(&statsController));
}

ProgressAssets::~ProgressAssets() {
    xpManager.OnDisable();
}

void ProgressAssets::Register(PersistedVariables& variables) {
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
    xpManager.OnEnable();
}

} // namespace app
