#pragma once

#include "analytics/AnalyticsSystem.hpp"
#include "analytics/AppsFlyerSubsystem.hpp"
#include "analytics/LongVariable.hpp"
#include "app/BoardAssets.hpp"
#include "board/data/BoardDataVariable.hpp"
#include "board/data/BoardSettings_Configurable.hpp"
#include "engine/Engine.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/events/PopupEvent.hpp"
#include "framework/services/ZentrixMilestonesVariable.hpp"
#include "framework/storage/Condition_IsFirstGame.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "framework/storage/SaveEvents.hpp"
#include "framework/systems/KestrionSystemsInitializer.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "framework/time/TimeController.hpp"
#include "framework/time/TimeOffsetVariable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/AnalyticsService.hpp"
#include "platform/AttributionService.hpp"
#include "platform/ConnectivityProbe.hpp"
#include "platform/CrashReportingService.hpp"
#include "platform/DataFolder.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/HttpClient.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/RemoteConfigService.hpp"
#include "platform/Settings.hpp"
#include "platform/SignInService.hpp"

#include <memory>

namespace app {

// The composition root: every platform service, shared variable and service system of a
// run, created once and wired together. It lives between the engine's creation and its
// end, so everything it hands out outlives the scenes.
class GameRoot {
public:
    GameRoot(engine::Engine& engine, const platform::DataFolder& dataFolder, bool headless);
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;
    ~GameRoot();

    // Starts the service systems in the order of the start-up sequence file.
    void StartSystems();
    SimpleEvent& AllSystemsInitialized() { return _allSystemsHandled; }
    bool SystemsReady() const { return _initializer.AllSystemsInitialized(); }

    KestrionSystemsRegistry& Registry() { return _registry; }
    platform::IAnalyticsService& Analytics() { return _analytics; }
    platform::ICrashReportingService& CrashReporting() { return _crashReporting; }
    BoardAssets& Board() { return _board; }
    Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable& BoardData() { return *_boardData; }
    BoardSettings_Configurable& BoardSettings() { return *_boardSettings; }

private:
    void LoadBoardAssets();
    void RegisterVariables();
    void RegisterSystems();

    engine::Engine& _engine;
    platform::Settings _settings;
    platform::PreferenceStores _stores;
    platform::DeviceInfo _device;
    platform::HttpClient _http;
    platform::LocalAnalyticsService _analytics;
    platform::LocalCrashReportingService _crashReporting;
    platform::LocalAttributionService _attribution;
    platform::LocalRemoteConfigService _remoteConfig;
    platform::LocalSignInService _signIn;
    platform::ConnectivityProbe _connectivity;

    // Shared state.
    LanguageVariable _language;
    BoolVariable _music;
    BoolVariable _sound;
    BoolVariable _vibration;
    TimeOffsetVariable _timeOffset;
    Kestrion::Tallyworks::Analytics::LongVariable _firstOpenTimestamp;
    IntVariable _sessionCount;
    Kestrion::Tallyworks::Analytics::AttributionDataVariable _attributionData;
    ZentrixMilestonesVariable _zentrixMilestones;
    BoolVariable _zentrixEnabled;
    BoolEvent _onRemoteFetch;
    BoolEvent _onPause;
    std::unique_ptr<BoardSettings_Configurable> _boardSettings;
    std::unique_ptr<Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable> _boardData;
    BoardAssets _board;
    PopupEvent _popupOpen;
    SimpleEvent _popupClose;

    PersistedVariables _variables;
    SaveEvents _saveEvents;
    Condition_IsFirstGame _firstGame;
    TimeController _timeController;

    SimpleEvent _startSystems;
    SimpleEvent _allSystemsHandled;
    KestrionSystemsRegistry _registry;
    KestrionSystemsInitializer _initializer;
};

} // namespace app
