#pragma once

#include "analytics/AnalyticsBridge.hpp"
#include "app/AnalyticsAssets.hpp"
#include "app/BoardAssets.hpp"
#include "app/MedalViews.hpp"
#include "competition/race/EpicRaceStateChangedEvent.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/services/DynamicFeature.hpp"
#include "framework/services/KestrionVersionHelper.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/LevelProgressSettings_Configurable.hpp"
#include "progression/StatsController.hpp"
#include "progression/StatsVariables.hpp"
#include "progression/XpManager.hpp"

class PersistedVariables;
class StorageSystem;

namespace engine {
class Resources;
}
namespace platform {
class IRemoteConfigService;
}

namespace app {

// The player's progress over games and runs: the statistics' counters, the level and the
// bar's progress towards the next one, the play-time counters, the diamonds, and the rules
// that turn the counters into levels. Made by the composition root, so it outlives every
// scene; the variables under "PlayerData_" are saved, the others last one run.
class ProgressAssets {
public:
    // The bridge reports the board's game and the player's language.
    ProgressAssets(const engine::Resources& resources, const platform::IRemoteConfigService& remoteConfig,
                   BoolEvent* onFetch, BoardAssets& board, LanguageVariable& language);
    ProgressAssets(const ProgressAssets&) = delete;
    ProgressAssets& operator=(const ProgressAssets&) = delete;
    ~ProgressAssets();

    // Enables every variable, hands them to storage and starts the experience rules;
    // before the storage system is made.
    void Register(PersistedVariables& variables);
    // Once the start-up sequence has made it: the first-install record asks it whether
    // this device had saved data from before the record existed.
    void SetStorageSystem(const StorageSystem* storage) { _storage = storage; }
    // Writes the first-install record unless it exists; once storage has loaded.
    void RecordFirstInstall() { _versionHelper.FirstInstalledVersion(); }

    // The version the app was first installed with, recorded on first use.
    StringVariable firstInstalledVersion{"PlayerData_FirstInstalledVersion", ""};

private:
    const StorageSystem* _storage = nullptr;
    // The level-up feature's version rule: on from the first version with levels. Declared
    // first, as the feature is made from them.
    KestrionVersionHelper _versionHelper;
    StringVariable _levelsSinceVersion;

public:
    Kestrion::Tallyworks::Utils::StatsVariables stats;
    Kestrion::Tallyworks::Utils::StatsController statsController{stats.Counters()};
    FloatVariable currentLevelProgress{"PlayerData_CurrentLevelProgress", 0.0f};
    IntVariable gameplayTimePassed{"GameplayTimePassed", 0};
    IntVariable currentGameTimePassed{"PlayerData_CurrentGameTimePassed", 0};
    IntVariable rateMeTimePassed{"PlayerData_RateMeTimePassed", 0};
    // Raised while a full-screen ad is up: play time stops meanwhile.
    BoolVariable displayingAd{"DisplayingAd", false};
    Resource_HardCurrency diamonds{"PlayerData_Diamonds", 0, "diamonds"};

    LevelProgressSettings_Configurable levelProgressSettings;
    // The remote switch of level-ups: off, they pass silently and the level bar is left out.
    BoolVariable_Configurable levelUpStatus;
    DynamicFeature levelUpFeature;
    // Nothing raises it until the race is built; the statistics hear of it already.
    Kestrion::Tallyworks::EpicRaceStateChangedEvent raceStateChanged;

    AnalyticsAssets analytics;
    Kestrion::Tallyworks::Analytics::AnalyticsBridge analyticsBridge;
    XpManager xpManager;
    MedalsManager medals = MedalPictures();
};

} // namespace app
