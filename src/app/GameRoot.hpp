#pragma once

#include "ads/AdsAssets.hpp"
#include "analytics/AnalyticsSystem.hpp"
#include "analytics/AppsFlyerSubsystem.hpp"
#include "analytics/LongVariable.hpp"
#include "app/AdsDisplayAssets.hpp"
#include "app/BoardAssets.hpp"
#include "app/CurrencyAssets.hpp"
#include "app/DailyRewardsAssets.hpp"
#include "app/DeveloperToolsAssets.hpp"
#include "app/GameOverAssets.hpp"
#include "app/InGameAlertAssets.hpp"
#include "app/MenuScreensAssets.hpp"
#include "app/OverlayAssets.hpp"
#include "app/PopupAssets.hpp"
#include "app/PowerUpAssets.hpp"
#include "app/ProgressAssets.hpp"
#include "app/SafeAreaBanner.hpp"
#include "app/ShellAssets.hpp"
#include "app/ShopAssets.hpp"
#include "app/StartFromAssets.hpp"
#include "app/StarterPackAssets.hpp"
#include "app/TutorialAssets.hpp"
#include "app/UiKitAssets.hpp"
#include "app/ZentrixCipher.hpp"
#include "board/data/BoardDataVariable.hpp"
#include "board/data/BoardSettings_Configurable.hpp"
#include "engine/Context.hpp"
#include "engine/Engine.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/events/PopupEvent.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/services/ZentrixMilestonesVariable.hpp"
#include "framework/storage/Condition_IsFirstGame.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "framework/storage/SaveEvents.hpp"
#include "framework/storage/SaveHold.hpp"
#include "framework/systems/KestrionSystemsInitializer.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "framework/time/TimeController.hpp"
#include "framework/time/TimeOffsetVariable.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/AdsService.hpp"
#include "platform/AnalyticsService.hpp"
#include "platform/AttributionService.hpp"
#include "platform/ConnectivityProbe.hpp"
#include "platform/CrashReportingService.hpp"
#include "platform/DataFolder.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/HttpClient.hpp"
#include "platform/PlatformContext.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/RemoteConfigService.hpp"
#include "platform/Settings.hpp"
#include "platform/SignInService.hpp"
#include "progression/UI_RewardDiamondsCollection.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class BackButtonSystem;
class LocalizationSystem;
class UISystem;

namespace app {

// The composition root: every platform service, shared variable and service system of a
// run, created once and wired together. It lives between the engine's creation and its
// end, so everything it hands out outlives the scenes. Its contexts cover the engine's
// while it lives: state that game code reaches by name is this root's alone.
class GameRoot {
public:
    GameRoot(engine::Engine& engine, const platform::DataFolder& dataFolder, bool headless);
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;
    ~GameRoot();

    // Makes the service systems of the start-up sequence file and ties the screens to
    // them; nothing starts yet. A sequence that cannot be read or names something unknown,
    // or one without the UI system, throws: the game cannot run without it.
    void ConfigureSystems();
    // The systems initializer's start signal, which the loading scene raises.
    SimpleEvent& StartSystemsSignal() { return _startSystems; }
    // Configures and starts at once, for runs that build the main scene themselves.
    void StartSystems();
    SimpleEvent& AllSystemsInitialized() { return _allSystemsHandled; }
    bool SystemsReady() const { return _initializer.AllSystemsInitialized(); }
    // False once something of this run will not reach disk (see PreferenceStores).
    bool SavesThisRun() const { return _stores.SavesThisRun(); }

    KestrionSystemsRegistry& Registry() { return _registry; }
    platform::IAnalyticsService& Analytics() { return _analytics; }
    platform::ICrashReportingService& CrashReporting() { return _crashReporting; }
    BoardAssets& Board() { return _board; }
    // Held by the board while a move plays, so that the move is saved in one piece.
    SaveHold& MoveSaveHold() { return _moveSaveHold; }
    Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable& BoardData() { return *_boardData; }
    BoardSettings_Configurable& BoardSettings() { return *_boardSettings; }
    ShellAssets& Shell() { return _shell; }
    ProgressAssets& Progress() { return _progress; }
    TutorialAssets& Tutorial() { return _tutorial; }
    // The power-ups' owned counts, the start balances and the item registry.
    CurrencyAssets& Currencies() { return _currencies; }
    GameOverAssets& GameOver() { return _gameOver; }
    PowerUpAssets& PowerUps() { return _powerUps; }
    OverlayAssets& Overlays() { return _overlays; }
    AdsAssets& Ads() { return *_ads; }
    AdsDisplayAssets& AdsDisplay() { return *_adsDisplay; }
    // The store, the packs on sale and the purchase events.
    ShopAssets& Shop() { return *_shop; }
    MenuScreensAssets& MenuScreens() { return _menuScreens; }
    // The offer to start a new game from a higher block.
    StartFromAssets& StartFrom() { return _startFrom; }
    DailyRewardsAssets& DailyRewards() { return _dailyRewards; }
    DeveloperToolsAssets& DeveloperTools() { return _developerTools; }
    // The application going to the background (true) and coming back (false).
    BoolEvent& PauseEvent() { return _onPause; }
    // The game clock's debug offset.
    TimeOffsetVariable& TimeOffset() { return _timeOffset; }
    InGameAlertAssets& InGameAlert() { return _inGameAlert; }
    StarterPackAssets& StarterPack() { return _starterPack; }
    // The player's switches and language, as the settings screen shows them.
    BoolVariable& MusicSwitch() { return _music; }
    BoolVariable& SoundSwitch() { return _sound; }
    BoolVariable& VibrationSwitch() { return _vibration; }
    LanguageVariable& Language() { return _language; }
    PopupAssets& Popups() { return *_popups; }
    UiKitAssets& UiKit() { return _uiKit; }
    platform::DeviceInfo& Device() { return _device; }
    platform::IHttpClient& Http() { return _http; }
    // The desktop ads stand-in, which the placeholder view puts on screen.
    platform::LocalAdsService& AdsService() { return _adsService; }
    // The consent asked on the main menu until given.
    GDPRController& Consent() { return _popups->consent; }
    // A headless run has no browser: the addresses it would have opened, in order.
    const std::vector<std::string>& UrlsOpenedHeadless() const { return _urlsOpenedHeadless; }
    // Every persisted variable of the run, by storage key.
    const PersistedVariables& Variables() const { return _variables; }
    // The store the persisted variables are saved in.
    platform::IPreferenceStore& SaveStore() const { return *_stores.protectedStore; }
    // The plain preferences (the remote-config preset chosen for the next start-up).
    platform::IPreferenceStore& PlainStore() const { return *_stores.plain; }
    const platform::Settings& AppSettings() const { return _settings; }
    // Null until the systems are configured.
    UISystem* Ui() const { return _ui; }
    // The area UI is laid out in; valid once the systems are configured.
    SafeAreaSystem& SafeArea() const { return *_safeArea; }
    // Null without localization in the start-up sequence: texts then show their keys.
    LocalizationSystem* Localization() const { return _localization; }
    // Null without the back key's system in the start-up sequence.
    BackButtonSystem* BackButtons() const { return _backButtons; }
    // The generic popup's request and close events (the quit question is one).
    PopupEvent& PopupOpen() { return _popupOpen; }
    SimpleEvent& PopupClose() { return _popupClose; }

private:
    void LoadBoardAssets();
    void LoadBoardSounds();
    void RegisterVariables();
    void RegisterSystems();

    engine::Engine& _engine;
    // First, so that they go last: everything the root shares by name (the bus, the
    // dispatchers, the tables, the log sinks, the clock) lives in them and goes with it.
    engine::Context _context;
    platform::PlatformContext _platformContext;
    platform::Settings _settings;
    platform::PreferenceStores _stores;
    std::vector<std::string> _urlsOpenedHeadless;
    platform::DeviceInfo _device;
    platform::HttpClient _http;
    platform::LocalAnalyticsService _analytics;
    platform::LocalCrashReportingService _crashReporting;
    platform::LocalAttributionService _attribution;
    platform::LocalRemoteConfigService _remoteConfig;
    platform::LocalSignInService _signIn;
    platform::ConnectivityProbe _connectivity;
    platform::LocalAdsService _adsService;

    // Shared state.
    LanguageVariable _language;
    BoolVariable _music;
    BoolVariable _sound;
    BoolVariable _vibration;
    TimeOffsetVariable _timeOffset;
    Kestrion::Tallyworks::Analytics::LongVariable _firstOpenTimestamp;
    IntVariable _sessionCount;
    Kestrion::Tallyworks::Analytics::AttributionDataVariable _attributionData;
    // Remote-configured: which partner milestones count, and whether the partner is on.
    Variable_Configurable<ZentrixMilestonesVariable> _zentrixMilestones;
    BoolVariable_Configurable _zentrixEnabled;
    std::unique_ptr<ZentrixCipher> _zentrixCipher;
    // What the sign-in system tells of the player's account.
    BoolVariable _userLoggedWithProvider;
    BoolVariable _isFirebaseAuthenticated;
    StringVariable _userId;
    BoolEvent _onRemoteFetch;
    // The application going to the background (true) and coming back (false).
    BoolEvent _onPause;
    std::unique_ptr<BoardSettings_Configurable> _boardSettings;
    std::unique_ptr<Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable> _boardData;
    BoardAssets _board;
    ShellAssets _shell;
    ProgressAssets _progress;
    TutorialAssets _tutorial;
    CurrencyAssets _currencies;
    GameOverAssets _gameOver;
    PowerUpAssets _powerUps;
    OverlayAssets _overlays;
    std::unique_ptr<AdsAssets> _ads;
    std::unique_ptr<ShopAssets> _shop;
    MenuScreensAssets _menuScreens;
    StartFromAssets _startFrom;
    InGameAlertAssets _inGameAlert;
    StarterPackAssets _starterPack;
    std::unique_ptr<PopupAssets> _popups;
    UiKitAssets _uiKit;
    DailyRewardsAssets _dailyRewards;
    DeveloperToolsAssets _developerTools;
    // Diamonds of the inventory's reward lists arrive through the coin shower.
    std::unique_ptr<UI_RewardDiamondsCollection> _diamondsCollection;
    PopupEvent _popupOpen;
    SimpleEvent _popupClose;

    PersistedVariables _variables;
    SaveEvents _saveEvents;
    SaveHold _moveSaveHold;
    Condition_IsFirstGame _firstGame;
    std::unique_ptr<AdsDisplayAssets> _adsDisplay;
    TimeController _timeController;

    SimpleEvent _startSystems;
    SimpleEvent _allSystemsHandled;
    // Made once the ads service is, when it is; before the registry, so that it outlives the
    // safe area that follows it.
    std::optional<SafeAreaBanner> _safeAreaBanner;
    KestrionSystemsRegistry _registry;
    KestrionSystemsInitializer _initializer;
    UISystem* _ui = nullptr;
    SafeAreaSystem* _safeArea = nullptr;
    LocalizationSystem* _localization = nullptr;
    BackButtonSystem* _backButtons = nullptr;
};

} // namespace app
