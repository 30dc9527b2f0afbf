/*
 * Builds and owns the long-lived objects of a run and ties them together in two stages. The
 * constructor creates the platform services, shared variables and asset groups, then registers
 * factories for the service systems, handing them references and pointers to those members.
 * ConfigureSystems later has the registry make the systems, looks them up by name and passes them
 * back to the UI states, the board and the asset groups that were built without them. The start
 * signal then sets the initializer going, and its completion event runs the subscriptions made in
 * the constructor. Remote-configured values share one service and one fetch event.
 */
#include "app/GameRoot.hpp"

#include "ads/AdsRegistration.hpp"
#include "ads/AdsSettings.hpp"
#include "ads/AdsSystem.hpp"
#include "analytics/AnalyticsRegistration.hpp"
#include "app/InGameAlertView.hpp"
#include "board/cell/BlockVisualsHelper.hpp"
#include "board/data/BoardVariablesDefaults.hpp"
#include "engine/BuildInfo.hpp"
#include "engine/QualitySettings.hpp"
#include "engine/Screen.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/ui/EventSystem.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/LoggersDispatcher.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/audio/AudioSystem.hpp"
#include "framework/bus/EngineLoopActions.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/haptics/HapticSystem.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/logging/Log.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/logging/LogRouting.hpp"
#include "framework/logging/LogUtils.hpp"
#include "framework/remoteconfig/RemoteConfigSystem.hpp"
#include "framework/resources/InventorySubsystem.hpp"
#include "framework/services/CloudTimeSystem.hpp"
#include "framework/services/PerformanceAdjustmentSystem.hpp"
#include "framework/services/ServiceSystemsRegistration.hpp"
#include "framework/storage/StorageLifecycleRelay.hpp"
#include "framework/storage/StorageSystem.hpp"
#include "framework/time/TimeUpdaterConfig.hpp"
#include "shell/InGameAlertPopup.hpp"
#include "shell/InGameAlertSystem.hpp"
#include "shell/ui/BackButtonSystem.hpp"
#include "shell/ui/UIBehaviour.hpp"
#include "shell/ui/UISystem.hpp"

#include <chrono>
#include <stdexcept>
#include <string>

namespace app {
namespace {

// Pixels cut from the top of the screen's safe area, as a phone's notch would.
constexpr std::string_view kSimulatedNotchSetting = "display.simulated_notch";

using Kestrion::Tallyworks::Analytics::AnalyticsRegistration;
using Kestrion::Tallyworks::Analytics::AnalyticsServices;
using Kestrion::Tallyworks::Analytics::AppsFlyerSubsystem;
using Kestrion::Tallyworks::Analytics::CustomAnalyticsShortcuts;
using Kestrion::Tallyworks::Board::ComboDetailsList;
using Kestrion::Tallyworks::Board::HighComboRewardVariable_Configurable;
using Kestrion::Tallyworks::Board::Cell::BlockColors;
using Kestrion::Tallyworks::Board::Cell::BlockColors_Configurable;
using Kestrion::Tallyworks::Board::Cell::BlockVisualsHelper;
using Kestrion::Tallyworks::Board::Data::BoardTimingSettings;
using Kestrion::Tallyworks::Board::Data::BoardVisualSettings;
using Kestrion::Tallyworks::ScriptableObjects::AvailablePicksForValueScriptableObject;
using Kestrion::Tallyworks::ScriptableObjects::BoardDataVariable;
using Kestrion::Tallyworks::ScriptableObjects::PossibleValuesScriptableObject;

// The remote-configuration keys of the colour table, as the board visuals data names it,
// and of the combo settings.
constexpr const char* kBlockColorsKey = "block_colors";
// These strings are the link to the published configuration: renaming one here cuts the variable
// off from the value stored under the old key.
constexpr const char* kHighComboRewardKey = "high_combo_reward";
// The ads stand-in fills every load after this long.
constexpr std::chrono::milliseconds kAdLoadDelay{1000};
// What the device rating assumes of the graphics when the settings do not say.
constexpr int kGraphicsMemoryMb = 2048;
constexpr int kGraphicsShaderLevel = 50;
// The select ladder's clips, "select_0" to "select_7".
constexpr int kBlockSelectSteps = 8;

// The returned function queues the action on the engine rather than running it on the spot, so a
// service can report back without calling into game code from wherever it happens to be. It
// captures the engine by reference, so whatever keeps the function must not use it after the
// engine is gone.
platform::PostToMain PosterOf(engine::Engine& engine) {
    return [&engine](std::function<void()> action) { engine.Queue().Post(std::move(action)); };
}

// The scheduler counts in seconds as a double, so a delay of 1000 ms is passed as 1.0 and one of
// 250 ms as 0.25. Unscaled time keeps the wait the same length when the game's time scale is
// slowed or set to zero. Like the poster above, the function holds the engine by reference.
platform::RunLater RunLaterOf(engine::Engine& engine) {
    return [&engine](std::chrono::milliseconds delay, std::function<void()> work) {
        engine.GetScheduler().CallLater(std::chrono::duration<double>(delay).count(), std::move(work),
                                        engine::TimeMode::Unscaled);
    };
}

// Headless runs open no browser: they keep the addresses, and log them.
platform::UrlOpener UrlOpenerOf(bool headless, std::vector<std::string>& opened) {
    // An empty pair of braces gives a default-constructed opener, which leaves the normal
    // behaviour in place.
    if (!headless) {
        return {};
    }
    // The address is taken from the last entry of the command line, so argv must not be empty.
    // Returning true tells the caller the page was opened, so a headless run follows the same path
    // as one with a browser. The list is captured by reference: in GameRoot it is declared ahead
    // of _device, which keeps this opener, and therefore outlives it.
    return platform::UrlOpener([&opened](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        CoreLogger::Info("headless: not opening " + argv.back());
        return true;
    });
}

platform::DeviceInfoSettings DeviceSettings(const platform::DataFolder& dataFolder,
                                            const platform::Settings& settings) {
    platform::DeviceInfoSettings device;
    device.productName = engine::build::kProductName;
    device.version = engine::build::kVersion;
    device.dataFolder = dataFolder.Path();
    // A desktop tells a program neither figure; the defaults are those of a common
    // integrated graphics part (2 GB shared, shader model 5.0).
    device.graphicsMemoryMb = static_cast<int>(settings.GetInt("graphics_memory_mb", kGraphicsMemoryMb));
    device.graphicsShaderLevel =
        static_cast<int>(settings.GetInt("graphics_shader_level", kGraphicsShaderLevel));
    return device;
}

// The designers' board keys and size; the built-in ones when the data file is unusable,
// which has already been logged.
BoardVariablesDefaults BoardDefaults(const engine::Resources& resources) {
    // Load gives an empty optional when the file cannot be used. The keys in the fallback matter
    // as much as the size: the saved board is stored under the last one, so changing it would make
    // existing saves unreachable for a run that falls back.
    if (auto loaded = BoardVariablesDefaults::Load(resources)) {
        return *loaded;
    }
    return {"board_settings", BoardSettings{7, 5}, "PlayerData_BoardData"};
}

// One sound of the board: a clip of the resource folder on the "Sound" group. A sound that
// is faded out needs a source of its own.
AudioData Sound(AudioSystem* system, engine::audio::Audio& audio, const std::string& clip, bool fades) {
    // The clip name is only the middle of the path: "merge_pop" becomes "audio/merge_pop.wav".
    // With fades set, the sound asks for a source of its own, so that lowering its volume does not
    // lower other sounds that share one.
    AudioData::Settings settings;
    settings.sounds = {{"", {{audio.LoadClip("audio/" + clip + ".wav")}}}};
    settings.mixerChannel = "Sound";
    settings.useDifferentAudioSource = fades;
    return AudioData(system, std::move(settings));
}

} // namespace

// Members are constructed in the order the header declares them, whatever the order written here,
// and many initializers read earlier members. The stores, the device and the services need
// _settings; _currencies needs _progress.diamonds; _shop dereferences _ads; _starterPack
// dereferences both. Moving a declaration in the header can therefore make one of these read an
// object that does not exist yet. _onRemoteFetch is declared after the two zentrix variables, so
// their constructors may keep its address but must not subscribe to it or raise it.
GameRoot::GameRoot(engine::Engine& engine, const platform::DataFolder& dataFolder, bool headless)
    : _engine(engine), _settings(platform::Settings::Load(dataFolder.File("settings.json"))),
      _stores(platform::PreferenceStores::Open(dataFolder, _settings, PosterOf(engine))),
      _device(DeviceSettings(dataFolder, _settings), UrlOpenerOf(headless, _urlsOpenedHeadless)),
      _http(PosterOf(engine)), _analytics(dataFolder.File("analytics.jsonl")),
      _crashReporting(dataFolder.File("crash_reports.jsonl")),
      _attribution(AppsFlyerSubsystem::ReadSettings(_settings), std::string(_device.AdvertisingId()),
                   dataFolder.File(platform::LocalAttributionService::kFileName)),
      _remoteConfig(
          platform::RemoteConfigSettings{engine.GetResources().Root() / "remote_config_defaults.json",
                                         dataFolder.File("remote_config.json"),
                                         _settings.GetString("remote_config_address")},
          _http, PosterOf(engine)),
      _signIn(platform::SignInSettings{_settings.GetString("sign_in_address")}, *_stores.protectedStore,
              _http, PosterOf(engine)),
      _connectivity(
          platform::ConnectivityProbeSettings{_settings.GetString("services.connectivity_probe_url")}, _http,
          PosterOf(engine)),
      _adsService({_settings.GetString(AdsSettings::kSdkKey), kAdLoadDelay,
                   dataFolder.File(platform::LocalAdsService::kFileName)},
                  RunLaterOf(engine)),
      _language("PlayerData_Language", SystemLanguage::English), _music("PlayerData_Music", true),
      _sound("PlayerData_Sound", true), _vibration("PlayerData_Vibration", true),
      _timeOffset("PlayerData_TimeOffset", TimerOffset{}),
      _firstOpenTimestamp("PlayerData_FirstOpenTimestamp", 0), _sessionCount("PlayerData_SessionCount", 0),
      _attributionData("PlayerData_AttributionData", std::nullopt),
      _zentrixMilestones("zentrix_milestones", std::nullopt, _remoteConfig, &_onRemoteFetch),
      _zentrixEnabled("zentrix_enabled", false, _remoteConfig, &_onRemoteFetch),
      _userLoggedWithProvider("UserLoggedWithProvider", false),
      _isFirebaseAuthenticated("IsFirebaseAuthenticated", false), _userId("UserId", ""),
      _progress(engine.GetResources(), _remoteConfig, &_onRemoteFetch, _board, _language),
      _tutorial(engine.GetResources(), _remoteConfig, &_onRemoteFetch),
      _currencies(_progress.diamonds, _remoteConfig, &_onRemoteFetch),
      _powerUps(_currencies, engine.GetResources(), _remoteConfig, &_onRemoteFetch),
      _ads(std::make_unique<AdsAssets>(AdsAssetData::Load(engine.GetResources()), _remoteConfig,
                                       &_onRemoteFetch)),
      _shop(std::make_unique<ShopAssets>(
          ShopAssets::Wiring{_settings, dataFolder, RunLaterOf(engine), engine.GetResources(), _remoteConfig,
                             &_onRemoteFetch, _ads->noAdsHandler, _progress.diamonds, _ads->boughtNoAds})),
      _menuScreens(_remoteConfig, &_onRemoteFetch),
      _startFrom(engine.GetResources(), _remoteConfig, &_onRemoteFetch),
      _inGameAlert(_remoteConfig, &_onRemoteFetch),
      _starterPack(engine.GetResources(), _remoteConfig, &_onRemoteFetch, _shell, *_shop, _ads->noAdsHandler,
                   _firstOpenTimestamp),
      _popups(std::make_unique<PopupAssets>(_remoteConfig, &_onRemoteFetch, _settings, _device,
                                            PosterOf(engine), _board, _progress)),
      _uiKit(_progress.stats.currentLevel), _dailyRewards(_remoteConfig, &_onRemoteFetch),
      _developerTools(_settings), _timeController(_timeOffset),
      _initializer(_startSystems, _allSystemsHandled) {
    LogRouting::Install();
    // A desktop has no notch; a developer simulates one to see the layout keep clear of it.
    engine::Screen::SimulateSafeAreaInsets(
        static_cast<float>(_settings.GetDouble(kSimulatedNotchSetting, 0.0)), 0.0f);
    // Game code reports through channels, which write nothing until opened: a shipped game
    // still shows every warning and error, and its start-up milestones; the developer tools
    // open a channel further.
    for (ILogger* logger : LogUtils::GetLoggers()) {
        // This sets each listed logger to the same level, so the exception for the systems channel
        // has to come after the loop. The "services ready" line written at the end of start-up is
        // an Info message on that channel and depends on it.
        logger->SetLogLevel(LogLevel::Warn);
    }
    SystemsLogger::Logger().SetLogLevel(LogLevel::Info);
    // Once the log is routed, so that a malformed partner key is heard of.
    _zentrixCipher = ZentrixCipher::FromSettings(_settings);
    // From here on the log holds a plain pointer to a member of this root, which it does not own.
    Log::SetCrashReporting(&_crashReporting);
    LoggersDispatcher::EnsureInstanceExists();
    Dispatcher::CreateInstance();
    // The UI's event system takes the back key's presses before the dispatcher's update
    // would see them, so it hands each on.
    engine.System<engine::ui::EventSystem>().BackPressed().Add([] {
        // The lambda captures nothing and looks the dispatcher up at each press, so a press that
        // arrives when there is no dispatcher is dropped instead of reaching a stale pointer.
        if (Dispatcher* dispatcher = Dispatcher::Instance()) {
            dispatcher->RaiseBackKey();
        }
    });
    engine.System<engine::audio::Audio>().OpenOutput(headless);

    // The objects made from here to the ads display must exist before RegisterVariables runs,
    // because it dereferences _boardSettings, _boardData, _adsDisplay and the two configurables
    // that LoadBoardAssets creates.
    const BoardVariablesDefaults board = BoardDefaults(engine.GetResources());
    _boardSettings = std::make_unique<BoardSettings_Configurable>(board.boardSettingsKey, board.boardSettings,
                                                                  _remoteConfig, &_onRemoteFetch);
    // The default is an empty optional, which keeps "no board saved yet" distinct from a saved
    // board that happens to be empty.
    _boardData = std::make_unique<BoardDataVariable>(board.boardDataKey, std::nullopt);
    LoadBoardAssets();
    _diamondsCollection = std::make_unique<UI_RewardDiamondsCollection>(_board.diamondsFlyIn);
    // The item receives a plain pointer; _diamondsCollection keeps the ownership.
    _currencies.diamondsItem.rewardCollectionBase = _diamondsCollection.get();
    // Blocks are drawn outside the board too (the logo, the popups), before any board has
    // started.
    BlockVisualsHelper::Init(&_board.possibleValues, _board.blockColors.get());

    // The banner inputs are addresses of live variables, not snapshots, so the display sees the
    // values as they change. _firstGame is passed before it knows the storage system, which
    // ConfigureSystems gives it later.
    _adsDisplay = std::make_unique<AdsDisplayAssets>(
        _remoteConfig, &_onRemoteFetch,
        AdsDisplayAssets::BannerInputs{&_firstGame, &_progress.gameplayTimePassed,
                                       &_progress.stats.blocksRemoved, &_board.currentMaxValue});
    RegisterVariables();
    _shell.screensInQueue.OnEnable();
    _shell.currentUnlockedBlock.OnEnable();
    _timeOffset.OnEnable();
    // The controller was constructed on _timeOffset, which is why the offset is enabled on the
    // line before it.
    _timeController.OnEnable();
    StorageLifecycleRelay::Install(engine, _saveEvents, *_stores.protectedStore);
    // The engine's pause signal is repeated on the root's own event. The service systems, sign-in
    // and ads are handed _onPause, so they need no knowledge of the engine loop.
    Kestrion::Packages::Subsystem::EngineLoopActions::EnsureInstance()->OnPauseChanged().Add(
        [this](bool paused) { _onPause.Invoke(paused); });
    // Registration comes last among the set-up steps because it takes raw pointers out of members
    // filled above, such as _zentrixCipher; run earlier, it would pass on the null they start
    // with.
    RegisterSystems();
    // Before the screens hear of it, so the first menu already shows the start balances.
    _allSystemsHandled.Subscribe([this] { _currencies.systemsInitialized.Invoke(); });
    _allSystemsHandled.Subscribe([this] {
        SystemsLogger::Info("services ready", {"GameRoot"});
        _progress.RecordFirstInstall();
        // Once the first open is recorded: the first window starts there.
        _starterPack.handler.CheckStatus();
    });
}

// The scenes go first, while what they are wired to is still here. What the root shared
// by name (the bus, the tables, the log's copies, the server clock) lives in its contexts,
// which its members outlast only by their own destructors.
GameRoot::~GameRoot() {
    _engine.Shutdown();
}

// A table that does not load has been logged and stays empty: the board still opens
// (blank numbers, the built-in spawn rule) rather than the run stopping.
void GameRoot::LoadBoardAssets() {
    const engine::Resources& resources = _engine.GetResources();
    if (auto values = PossibleValuesScriptableObject::Load(resources)) {
        _board.possibleValues = std::move(*values);
    }
    if (auto picks = AvailablePicksForValueScriptableObject::Load(resources)) {
        _board.availablePicks = std::move(*picks);
    }
    // On failure the assignment is skipped, so the settings keep the values _board was constructed
    // with. The same holds for the three other optional loads here.
    if (auto timing = BoardTimingSettings::Load(resources)) {
        _board.timing = *timing;
    }
    if (auto visuals = BoardVisualSettings::Load(resources)) {
        _board.visuals = *visuals;
    }
    // Unlike the tables above, these two are created whatever Load returns, since its result is
    // only the starting value. RegisterVariables and BlockVisualsHelper can thus rely on both
    // pointers being set.
    _board.blockColors = std::make_unique<BlockColors_Configurable>(
        kBlockColorsKey, BlockColors::Load(resources), _remoteConfig, &_onRemoteFetch);
    _board.highComboReward = std::make_unique<HighComboRewardVariable_Configurable>(
        kHighComboRewardKey, ComboDetailsList::Load(resources), _remoteConfig, &_onRemoteFetch);
}

// The select ladder fades each step out as the next one plays; the others are one-shots.
// The move's vibration goes with them.
void GameRoot::LoadBoardSounds() {
    // The audio and haptic systems exist only once the registry has been configured, so this
    // cannot be called from the constructor with the other board assets. If the start-up sequence
    // leaves one out, the cast gives null and that null is what the sounds or haptics are built
    // with.
    auto* system = dynamic_cast<AudioSystem*>(_registry.Find(AudioSystem::kSystemName));
    auto& audio = _engine.System<engine::audio::Audio>();
    // emplace discards an earlier set and builds a new one, so configuring again does not add a
    // second ladder. The reference stays good for the loop below because nothing replaces the
    // optional in between.
    BoardSounds& sounds =
        _board.sounds.emplace(BoardSounds{.chain = Sound(system, audio, "merge_pop", false),
                                          .combo = Sound(system, audio, "combo_chime", false),
                                          .start = Sound(system, audio, "game_start", false),
                                          .blockSelect = {}});
    // Steps are appended in order, so a sound's index in blockSelect equals the number in its file
    // name: step 0 loads "audio/select_0.wav" and step 7, the last, "audio/select_7.wav". Raising
    // the count requires matching clips in the resource folder.
    for (int step = 0; step < kBlockSelectSteps; ++step) {
        sounds.blockSelect.push_back(Sound(system, audio, "select_" + std::to_string(step), true));
    }
    auto* haptics = dynamic_cast<HapticSystem*>(_registry.Find(std::string(HapticSystem::kSystemName)));
    _board.moveHaptic.emplace(haptics, HapticData::Settings{.presetType = HapticPresetType::LightImpact});
    _board.newMaxValueHaptic.emplace(haptics, HapticData::Settings{.presetType = HapticPresetType::Success});
}

// OnEnable prepares a variable, while Add puts it in the collection that the storage system
// receives. A new variable that should be saved needs both; with OnEnable alone it works during
// the run but is absent from that collection.
void GameRoot::RegisterVariables() {
    _language.OnEnable();
    _music.OnEnable();
    _sound.OnEnable();
    _vibration.OnEnable();
    _firstOpenTimestamp.OnEnable();
    _sessionCount.OnEnable();
    _attributionData.OnEnable();
    _zentrixMilestones.OnEnable();
    _zentrixEnabled.OnEnable();
    // These three describe the account and are fed by the sign-in system. They are enabled here
    // but not added to _variables below.
    _userLoggedWithProvider.OnEnable();
    _isFirebaseAuthenticated.OnEnable();
    _userId.OnEnable();
    _boardSettings->OnEnable();
    _boardData->OnEnable();
    _board.blockColors->OnEnable();
    _board.highComboReward->OnEnable();

    _variables.Add(_language);
    _variables.Add(_music);
    _variables.Add(_sound);
    _variables.Add(_vibration);
    // Added here although its OnEnable is called by the constructor, after this method has
    // returned.
    _variables.Add(_timeOffset);
    _variables.Add(_firstOpenTimestamp);
    _variables.Add(_sessionCount);
    _variables.Add(_attributionData);
    _variables.Add(_zentrixMilestones);
    _variables.Add(_zentrixEnabled);
    _variables.Add(*_boardSettings);
    _variables.Add(*_boardData);
    _variables.Add(*_board.blockColors);
    _variables.Add(*_board.highComboReward);

    // The auto& parameter lets one body serve variables of different types and passes the member
    // itself, not a copy. Pairing the two calls means a board variable cannot be enabled here
    // without also being added.
    const auto addBoardVariable = [this](auto& variable) {
        variable.OnEnable();
        _variables.Add(variable);
    };
    addBoardVariable(_board.gameState);
    addBoardVariable(_board.mergeChainLength);
    addBoardVariable(_board.currentMaxValue);
    addBoardVariable(_board.allTimeMaxBlockValue);
    addBoardVariable(_board.persistentAllTimeMaxBlockValue);
    addBoardVariable(_board.currentScore);
    addBoardVariable(_board.bestScore);
    addBoardVariable(_board.nextBlockGoal);
    addBoardVariable(_board.gameInProgress);
    addBoardVariable(_board.canUseRevertMove);
    addBoardVariable(_board.resumePlaySound);
    addBoardVariable(_board.minUnlockPopupPower);
    addBoardVariable(_board.diamondsToAward);
    // Each asset group adds its own variables, so a variable added inside one of them needs no
    // line here, while a new group that has persisted variables does.
    _currencies.Register(_variables);
    _progress.Register(_variables);
    _tutorial.Register(_variables);
    _gameOver.Register(_variables);
    _powerUps.Register(_variables);
    _ads->Register(_variables);
    _adsDisplay->Register(_variables);
    _shop->Register(_variables);
    _menuScreens.Register(_variables);
    _startFrom.Register(_variables);
    _inGameAlert.Register(_variables);
    _starterPack.Register(_variables);
    _popups->Register(_variables);
    _uiKit.Register(_variables);
    _dailyRewards.Register(_variables);
    _developerTools.Register(_variables);
}

// Nothing is created here: each call tells the registry how to make a system, and ConfigureSystems
// makes those the start-up sequence names. A registered system may therefore never exist, which is
// why the lookups there test for null. Several entries are functions instead of pointers because
// what they return is not available yet at this point.
void GameRoot::RegisterSystems() {
    StorageSystem::Register(_registry, {*_stores.protectedStore, *_stores.plain, _variables, _saveEvents,
                                        nullptr, &_moveSaveHold});
    RemoteConfigSystem::Register(_registry, {_remoteConfig,
                                             *_stores.plain,
                                             _http,
                                             _onRemoteFetch,
                                             _variables,
                                             _settings.GetString("remote_config_preset_service"),
                                             _device.Identifier(),
                                             {},
                                             &CustomAnalyticsShortcuts::LogTextEvent});
    AnalyticsRegistration::Register(_registry, AnalyticsServices{_analytics,
                                                                 _crashReporting,
                                                                 _attribution,
                                                                 _attributionData,
                                                                 _engine.GetResources(),
                                                                 {_firstOpenTimestamp, _sessionCount, _device,
                                                                  _crashReporting, &_language}});
    Kestrion::Tallyworks::Analytics::AnalyticsSystem::InstallReporters();
    // The factory runs when the registry makes the system, so it captures this and reads the
    // members at that time. The string argument is not used.
    _registry.RegisterSystem("LocalizationSystem", [this](const std::string&) {
        return std::make_unique<LocalizationSystem>(_language, &_firstGame);
    });
    UISystem::Register(_registry);
    BackButtonSystem::Register(
        _registry, {_popupOpen, _popupClose, _device.ProductName(), std::string(_device.PlatformName())});

    ServiceSystemsContext services;
    services.settings = ServicesSettings::Read(_settings);
    services.connectivityProbe = &_connectivity;
    services.signIn = &_signIn;
    services.http = &_http;
    services.device = &_device;
    // The quality settings are looked up in the engine's context on each call, so no pointer to
    // them is kept here.
    services.setQualityLevel = [&engine = _engine](int level) {
        engine.GetContext().Get<engine::QualitySettings>().SetLevel(level);
    };
    services.analytics = &_analytics;
    services.crashReporting = &_crashReporting;
    services.pauseEvent = &_onPause;
    services.zentrixMilestones = &_zentrixMilestones;
    services.zentrixEnabled = &_zentrixEnabled;
    // The system borrows the cipher; ownership stays with this root, which created it earlier in
    // the constructor.
    services.zentrixCipher = _zentrixCipher.get();
    // A desktop cannot list installed apps: a developer stands the partner app in with
    // its version code.
    services.installedApps = [code = _settings.GetInt(ServicesSettings::kZentrixInstalledVersionCode, 0)](
                                 std::string_view) -> std::optional<int> {
        // The name asked for is ignored, so any app queried gets the same answer. With the setting
        // absent, code is 0 and the result is empty, meaning not installed; a setting of 120
        // reports version 120. The setting is read once, at registration, so changing it takes
        // effect at the next start.
        return code > 0 ? std::optional<int>(static_cast<int>(code)) : std::nullopt;
    };
    services.auth = {.onPause = &_onPause,
                     .userLoggedWithProvider = &_userLoggedWithProvider,
                     .isFirebaseAuthenticated = &_isFirebaseAuthenticated,
                     .userIdVariable = &_userId};
    RegisterServiceSystems(_registry, services);
    InventorySubsystem::Register(_registry);
    AudioSystem::Register(_registry, {_music, _sound});
    HapticSystem::Register(_registry, {&_vibration});
    AppReviewSystem::Register(_registry, _popups->AppReviewWiring(_device, _progress.stats.currentLevel));
    // The popup is built when the system calls popupTemplate, in the scene that is active at that
    // moment, so it does not depend on which scene exists during registration.
    InGameAlertSystem::Register(_registry, {.config = {.triggerPopup = &_inGameAlert.triggerPopup,
                                                       .languageVariable = &_language,
                                                       .levelVariable = &_progress.stats.currentLevel},
                                            .data = &_inGameAlert.data,
                                            .preferences = _stores.plain.get(),
                                            .popupTemplate = [this]() -> InGameAlertPopup* {
                                                return &BuildInGameAlertPopup(_engine.ActiveScene(), *this);
                                            },
                                            .alwaysShow = false});
    // The banner is asked for through a function because _safeAreaBanner is filled only after the
    // registry has made the ads system. Until then, or for the whole run if there is no ads
    // system, the answer is null.
    SafeAreaSystem::Register(_registry, {.bannerAds = [this]() -> ISafeAreaBanner* {
                                 return _safeAreaBanner ? &*_safeAreaBanner : nullptr;
                             }});
    _shop->RegisterSystem(_registry);
    // Interstitials start from the player's level, which the high-priority forcing
    // compares with too.
    RegisterAdsSystems(_registry, {.service = &_adsService,
                                   .http = &_http,
                                   .device = &_device,
                                   .assets = _ads.get(),
                                   .settings = AdsSettings::Read(_settings),
                                   .pauseEvent = &_onPause,
                                   .currentLevel = &_progress.stats.currentLevel,
                                   .lastProgressLevel = &_progress.stats.currentLevel,
                                   .interstitialConditions = {}});
}

void GameRoot::ConfigureSystems() {
    // The screen figures are stored before the registry makes the systems, so a system that asks
    // the device for them while being created already gets the real ones.
    _device.SetScreenSize(engine::Screen::Width(), engine::Screen::Height());
    _device.SetScreenDpi(engine::Screen::Dpi());
    _registry.Configure(_initializer, _engine.GetResources());
    // The registry owns the systems; the pointers kept here are borrowed. The UI and the safe area
    // are required, so their absence stops the run at once with a clear message, before a screen
    // can dereference null. The other systems looked up below may be missing.
    _ui = dynamic_cast<UISystem*>(_registry.Find(UISystem::kName));
    if (_ui == nullptr) {
        throw std::runtime_error("the start-up sequence has no UISystem, so no screen could open");
    }
    _safeArea = dynamic_cast<SafeAreaSystem*>(_registry.Find(SafeAreaSystem::kSystemName));
    if (_safeArea == nullptr) {
        throw std::runtime_error(
            "the start-up sequence has no SafeAreaSystem, so no screen could be laid out");
    }
    // Without an ads system the optional stays empty and the safe area is laid out with no banner.
    if (auto* ads = dynamic_cast<AdsSystem*>(_registry.Find("AdsSystem"))) {
        _safeAreaBanner.emplace(ads->bannerAds());
    }
    // The UI states were constructed before the UI system existed, so each must be given it before
    // it is used. A state added to one of the States() lists is covered by these loops; one that
    // stands alone needs its own line. The starter pack, daily rewards, developer tools and menu
    // screens take the UI through their Configure calls instead.
    for (UIStateBase* state : _shell.States()) {
        state->SetSystem(_ui);
    }
    _tutorial.tutorialState.SetSystem(_ui);
    for (UIStateBase* state : _gameOver.States()) {
        state->SetSystem(_ui);
    }
    _powerUps.usePowerUp.SetSystem(_ui);
    _startFrom.state.SetSystem(_ui);
    _adsDisplay->adBreakPopup.SetSystem(_ui);
    for (UIStateBase* state : _popups->States()) {
        state->SetSystem(_ui);
    }
    for (UIStateBase* state : _uiKit.States()) {
        state->SetSystem(_ui);
    }
    if (auto* performance =
            dynamic_cast<const PerformanceAdjustmentSystem*>(_registry.Find("PerformanceAdjustmentSystem"))) {
        // The system is asked again on each call, so effects follow its current judgement and not
        // the one made at start-up. If it is missing, canUseParticles is left as it was.
        _board.canUseParticles = [performance] { return performance->CanUseParticles(); };
    }
    _starterPack.Configure(*_ui);
    _ui->SetEmptyPopup(&_shell.emptyPopup);
    _localization = dynamic_cast<LocalizationSystem*>(_registry.Find("LocalizationSystem"));
    _backButtons = dynamic_cast<BackButtonSystem*>(_registry.Find(BackButtonSystem::kName));
    const auto* storageSystem =
        dynamic_cast<const StorageSystem*>(_registry.Find(StorageSystem::kSystemName));
    _dailyRewards.Configure(*_ui, storageSystem);
    _developerTools.Configure(*_ui);
    // These three were built without storage. When the start-up sequence has none they are left
    // that way, whereas _dailyRewards above receives the pointer even if it is null.
    if (const auto* storage = storageSystem) {
        _firstGame.SetStorageSystem(storage);
        _progress.SetStorageSystem(storage);
        _currencies.SetStorageSystem(storage);
    }
    TimeUpdaterConfig::Shared().SetCloudTimeSystem(
        dynamic_cast<const CloudTimeSystem*>(_registry.Find("CloudTimeSystem")));
    // This and the two calls after it look up systems in the registry, so they must stay below its
    // Configure call.
    LoadBoardSounds();
    _shop->Configure(_registry);
    _menuScreens.Configure(*_ui, dynamic_cast<AudioSystem*>(_registry.Find(AudioSystem::kSystemName)),
                           _engine.System<engine::audio::Audio>());
}

// The order matters: configuring hands the initializer its systems, and the signal tells it to
// start them. A run that goes through the loading scene does the same in two steps, calling
// ConfigureSystems and raising StartSystemsSignal() later. Because configuring can throw, a failed
// set-up never reaches the signal.
void GameRoot::StartSystems() {
    ConfigureSystems();
    _startSystems.Invoke();
}

} // namespace app
