/*
 * Gives senders and handlers a shared set of commands and events, so that neither has to include
 * the other. The command macro makes a class that cannot be instantiated, with its commands as
 * static members; the payload type is part of each command's own type. A bare name takes no
 * payload, and a name in brackets with a type takes that type. Commands are inline objects, so
 * each has one address in the program however many sources include this header. Group and command
 * names are also stored as text, so renaming one changes that text too.
 */
#pragma once

// Every command and event group of the bus. The adapters serving them come with their
// services; the lifecycle relay's groups have behaviour and live in their own headers.
// Payload types are only declared here; a sender or a handler includes their definitions.

#include "framework/bus/Command.hpp"
#include "framework/bus/Event.hpp"
#include "framework/bus/NamedPars.hpp"
#include "framework/bus/Payload.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// This form of declaration fixes the underlying type as int, so the definition must not name
// another.
enum class TextCase;
// Incomplete here even inside std::vector<FormatValue>, which works as long as that type is only
// named as a template argument. Code that builds such a payload needs the full class.
class FormatValue;

namespace platform {
struct AnalyticsParameter;
} // namespace platform

namespace Kestrion::Tallyworks::Analytics {
struct Parameter;
struct EventsDebuggerEvent;
} // namespace Kestrion::Tallyworks::Analytics

namespace Kestrion::Packages::Subsystem::Ads {
// These must come before the command group that names them. Their definitions must be in this same
// namespace: elsewhere they would be different types and leave these incomplete.
struct AttemptShowInterstitialParameters;
struct AttemptShowRewardedParameters;
struct EnableAudioAdsParameters;
} // namespace Kestrion::Packages::Subsystem::Ads

namespace Kestrion::Packages::Subsystem::Analytics {
struct TutorialCompletedParameters;
struct AdRequestStartEventParameters;
struct AdAttemptEventParameters;
struct SendAppReviewEventParameters;
struct AdRequestEndEventParameters;
struct TrackPurchaseParameters;
struct LogPurchaseFailedParameters;
struct LogAddressableLoadParameters;
struct LogAddressableDownloadParameters;
// Used by both AnalyticsCommands and CustomAnalyticsCommands, whose LogException commands are
// still two separate objects of different types.
struct LogExceptionParameters;
struct AdShown_HighCPMParameters;
struct AdLoaded_HighCPMParameters;
} // namespace Kestrion::Packages::Subsystem::Analytics

namespace Kestrion::Packages::Subsystem::Ads {
// As an example, (ShowBanner, bool) becomes a static CommandOf<AdsCommands, bool> named
// ShowBanner, while GetStatus becomes a CommandOf<AdsCommands, void>. AttemptShowInterstitial and
// TestShowInterstitial take the same payload type, so the payload does not tell a handler which of
// them was sent; the command does.
KESTRION_COMMAND_GROUP(AdsCommands, GetStatus, ShowMediationDebugger,
                       (AttemptShowInterstitial, AttemptShowInterstitialParameters),
                       (TestShowInterstitial, AttemptShowInterstitialParameters),
                       (AttemptShowRewarded, AttemptShowRewardedParameters), RewardedAdsTimePassedSinceShown,
                       InterstitialAdsTimePassedSinceShown, IsAllReady, IsBannerReady, IsInterstitialReady,
                       IsRewardedReady, InfoAsParameters, (ShowBanner, bool), ShowMRec, GetAdsDisabledReason,
                       (EnableAudioAds, EnableAudioAdsParameters), DisableAudioAds, GetAudioAdsStatus,
                       IsAudioAdsLevelLimitReached, GetANRDeviceGroupActions)
// The Load and LoadFailed events are plain; the Opened events carry a bool.
KESTRION_EVENT_GROUP(AdsEvents, BannerLoad, BannerLoadFailed, BannerOpened, RewardedLoad, RewardedLoadFailed,
                     RewardedOpened, InterstitialLoad, InterstitialLoadFailed, InterstitialOpened, RecLoad,
                     RecLoadFailed, RecOpened)
} // namespace Kestrion::Packages::Subsystem::Ads

namespace Kestrion::Packages::Subsystem::Analytics {
// UpdateCachedUserData, GetSessionCount and LogDebuggerEvent take no payload. The others each take
// a different struct, so a field can be added for one command without touching the rest of this
// group.
KESTRION_COMMAND_GROUP(
    AnalyticsCommands, UpdateCachedUserData, (TutorialCompleted, TutorialCompletedParameters),
    (AdRequestStartEvent, AdRequestStartEventParameters), (AdAttemptEvent, AdAttemptEventParameters),
    (SendAppReviewEvent, SendAppReviewEventParameters), (AdRequestEndEvent, AdRequestEndEventParameters),
    (TrackPurchase, TrackPurchaseParameters), (LogPurchaseFailed, LogPurchaseFailedParameters),
    (LogAddressableLoad, LogAddressableLoadParameters),
    (LogAddressableDownload, LogAddressableDownloadParameters), (LogException, LogExceptionParameters),
    GetSessionCount, (AdShown_HighCPM, AdShown_HighCPMParameters),
    (AdLoaded_HighCPM, AdLoaded_HighCPMParameters), LogDebuggerEvent)
// LogEvent: a name; (name, parameter name, value); (name, parameters); or (name, parameters
// already in the service's form). SetUserProperty: (name, value; none clears it).
KESTRION_COMMAND_GROUP(
    CustomAnalyticsCommands,
    (LogEvent,
     OneOf<std::string, std::tuple<std::string, std::string, std::string>,
           std::tuple<std::string, std::string, double>, std::tuple<std::string, std::string, std::int64_t>,
           std::tuple<std::string, std::string, int>,
           std::pair<std::string, std::vector<Tallyworks::Analytics::Parameter>>,
           std::pair<std::string, std::vector<platform::AnalyticsParameter>>>),
    (SetUserProperty, std::pair<std::string, std::optional<std::string>>),
    (LogException, LogExceptionParameters))
} // namespace Kestrion::Packages::Subsystem::Analytics

namespace Kestrion::Packages::Subsystem::Attribution {
// Similar names differ in what they take: TrackRevenueEvent_AD takes NamedPars but
// TrackRevenueEvent_AD_ROAS a single double, and TrackAdClickEvent takes NamedPars but
// TrackAnyAdClickEvent nothing.
KESTRION_COMMAND_GROUP(AttributionCommands, (TrackRevenueEvent_IAP, NamedPars),
                       (TrackRevenueEvent_AD, NamedPars), (TrackRevenueEvent_AD_ROAS, double),
                       (TrackAdClickEvent, NamedPars), TrackAnyAdClickEvent, TrackAdWatchEvent,
                       (TrackEvent, std::string), GetAdvertisingId)
} // namespace Kestrion::Packages::Subsystem::Attribution

namespace Kestrion::Packages::Subsystem::Zentrix {
// GetStatus does not clash with the one in AdsCommands: each is a member of its own class, and the
// bus routes by group.
KESTRION_COMMAND_GROUP(ZentrixCommands, (FireMilestone, std::string), (FireCustomAdImpression, NamedPars),
                       GetStatus, GetGender, GetAge)
} // namespace Kestrion::Packages::Subsystem::Zentrix

namespace Kestrion::Packages::Subsystem::Firebase {
// CommandOf has a parameter for the payload but none for a result, so what GetAccessToken and
// GetUserId answer with cannot be read from their types.
KESTRION_COMMAND_GROUP(AuthCommands, GetAccessToken, GetUserId)
KESTRION_EVENT_GROUP(AuthEvents, User)
} // namespace Kestrion::Packages::Subsystem::Firebase

namespace Kestrion::Packages::Subsystem::CloudTime {
KESTRION_COMMAND_GROUP(CloudTimeCommands, SecondsSinceStart, Timestamp, TimestampUTC)
} // namespace Kestrion::Packages::Subsystem::CloudTime

namespace Kestrion::Packages::Subsystem::Connectivity {
// Even a single command needs a group of its own, as the group is what the bus routes by.
KESTRION_COMMAND_GROUP(ConnectivityCommands, HasInternet)
} // namespace Kestrion::Packages::Subsystem::Connectivity

namespace Kestrion::Packages::Subsystem::Compliance {
// With an empty list the macro leaves a class with a deleted constructor and no commands. It is
// still a distinct type.
KESTRION_COMMAND_GROUP(ComplianceCommands)
} // namespace Kestrion::Packages::Subsystem::Compliance

namespace Kestrion::Packages::Subsystem::Performance {
// The commands of this namespace are split into five groups, each routed on its own. None takes a
// payload, not even SetTargetFPS, ManualAdjust or RenderCamera. To pass a value with one, its
// entry must change from Name to (Name, Type), and its senders and handlers with it.
KESTRION_COMMAND_GROUP(PerformanceAdjustmentCommands, PerformanceParameters, TotalRam, MemoryScore,
                       ProcessorScore, GraphicsScore, AverageScore, TotalScore, NativePerformanceParameters,
                       TotalReservedMemory, TotalAllocatedMemory, TotalUnusedReservedMemory, TotalMemory,
                       AvailableMemory, CurrentQualityLevel, RequestMemoryInfoUpdate)
KESTRION_COMMAND_GROUP(BatteryStatusCommands, GetStatus)
KESTRION_COMMAND_GROUP(FpsStatusCommands, GetAverageFps, IntFpsStatus)
KESTRION_COMMAND_GROUP(CameraRenderControlCommands, GetStatus, InitForCamera, RenderCamera, RenderAllCameras,
                       RenderAllCamerasWithLayer)
KESTRION_COMMAND_GROUP(ResolutionControlCommands, GetStatus, AutoAdjust, AutoAdjustCRON, ManualAdjust,
                       GetScreenSizeScale, RecordPerformance, ResetPerformance, SetTargetFPS)
KESTRION_EVENT_GROUP(ResolutionControlEvents, ScreenSizeChanged)
} // namespace Kestrion::Packages::Subsystem::Performance

namespace Kestrion::Packages::Subsystem::Localization {
// Localize: a key (as is, no values), (key, case), (key, case, values) or (key, values).
KESTRION_COMMAND_GROUP(LocalizationCommands, Enabled, (GetFont, std::string),
                       (Localize, OneOf<std::string, std::pair<std::string, TextCase>,
                                        std::tuple<std::string, TextCase, std::vector<FormatValue>>,
                                        std::pair<std::string, std::vector<FormatValue>>>))
KESTRION_COMMAND_GROUP(LocalizationConfigCommands, SupportedLanguages, GetSystemLanguage)
} // namespace Kestrion::Packages::Subsystem::Localization

namespace Kestrion::Packages::Subsystem::Inventory {
// AwardResource: (key, amount) or (key, amount, source).
KESTRION_COMMAND_GROUP(InventoryCommands,
                       (AwardResource,
                        OneOf<std::pair<std::string, int>, std::tuple<std::string, int, std::string>>))
} // namespace Kestrion::Packages::Subsystem::Inventory

namespace Kestrion::Packages::Subsystem::Initializer {
// Plain; published once all service systems are ready.
KESTRION_EVENT_GROUP(InitializerEvents, AllSystemsInitialized)
} // namespace Kestrion::Packages::Subsystem::Initializer

namespace Kestrion::Packages::Subsystem::ANRMonitor {
// None of these commands takes a payload, so a caller of ResetCounters, for example, cannot name a
// counter.
KESTRION_COMMAND_GROUP(ANRMonitorCommands, GetSDKLevel, GetCounterIntVariable, GetAdsDisabledBoolVariable,
                       GetAdsDisabledSessionsIntVariable, GetANRsToDisableAds, GetSessionsToEnableAds,
                       ResetCounters, GetSuspensionExpiration, GetSuspensionActive, OnlyDisablePrecaching,
                       GetInitialDeviceGroupActions, GetDeviceGroupActionsContinuousCheckStatus)
// DeviceGroupActionsChanged carries a value.
KESTRION_EVENT_GROUP(ANRMonitorEvents, DeviceGroupActionsInitialized, DeviceGroupActionsChanged)
} // namespace Kestrion::Packages::Subsystem::ANRMonitor

namespace Kestrion::Packages::Subsystem::AppReview {
KESTRION_COMMAND_GROUP(AppReviewCommands, AskForReview)
} // namespace Kestrion::Packages::Subsystem::AppReview

namespace Kestrion::Packages::Subsystem::Leaderboard {
// AnalyticsCommands has an UpdateCachedUserData too. The two are separate objects, and sending one
// does not reach the adapters of the other's group.
KESTRION_COMMAND_GROUP(LeaderboardCommands, UpdateCachedUserData)
KESTRION_COMMAND_GROUP(RedisUserDataCommands, UpdateUserData)
} // namespace Kestrion::Packages::Subsystem::Leaderboard

namespace Kestrion::Packages::Subsystem::SafeArea {
KESTRION_COMMAND_GROUP(SafeAreaCommands, GetSafeArea)
KESTRION_EVENT_GROUP(SafeAreaEvents, SafeAreaChanged)
} // namespace Kestrion::Packages::Subsystem::SafeArea

namespace Kestrion::Packages::Subsystem::InGameAlert {
// ConfirmedPressed reads like an event but is a command, so it is routed to the adapters of this
// group. Neither command carries a payload.
KESTRION_COMMAND_GROUP(InGameAlertCommands, TriggerPopup, ConfirmedPressed)
KESTRION_EVENT_GROUP(InGameAlertEvents, OnPopupTriggered)
} // namespace Kestrion::Packages::Subsystem::InGameAlert

namespace Kestrion::Packages::Subsystem::Storage {
KESTRION_COMMAND_GROUP(StorageCommands, GetCommitHash)
} // namespace Kestrion::Packages::Subsystem::Storage

// Declared for completeness of the bus; this game has no service behind them.
namespace Kestrion::Packages::Subsystem::CrossPromo {
// ShowBanner takes no payload here, while AdsCommands::ShowBanner takes a bool, so the two cannot
// be swapped at a call without changing what is passed.
KESTRION_COMMAND_GROUP(CrossPromoCommands, IsEnabled, ShowInterstitial, ShowBanner, IsNextBannerCrossPromo,
                       IsNextInterCrossPromo)
} // namespace Kestrion::Packages::Subsystem::CrossPromo

namespace Kestrion::Packages::Subsystem::InviteFriends {
KESTRION_COMMAND_GROUP(InviteFriendsCommands, ShouldShowIcon, Share, SystemActive)
} // namespace Kestrion::Packages::Subsystem::InviteFriends

namespace Kestrion::Packages::Subsystem::CloudStorage {
// Each place to load from or save to has its own command, so the place is not passed as a payload.
// The event group below is named in the singular, unlike AuthEvents or SafeAreaEvents.
KESTRION_COMMAND_GROUP(CloudStorageCommands, GetStatus, LoadFromPlayerPrefs, LoadFromCloud, SaveToPlayerPrefs,
                       SaveToCloud, DeleteFromCloud, IsAutoSaveEnabled)
KESTRION_EVENT_GROUP(CloudStorageEvent, OnReceivedCloudData)
} // namespace Kestrion::Packages::Subsystem::CloudStorage

namespace Kestrion::Packages::Subsystem::EventsDebugger {
// Tallyworks is found by searching outward from this namespace to Kestrion.
// Analytics::EventsDebuggerEvent alone would not do: it would search Subsystem::Analytics, where
// this type is not declared.
KESTRION_COMMAND_GROUP(EventsDebuggerCommands,
                       (AddEventToLogQueue, Tallyworks::Analytics::EventsDebuggerEvent))
} // namespace Kestrion::Packages::Subsystem::EventsDebugger

namespace Kestrion::Packages::Subsystem::Example {
// DebugLog takes no payload, so a text to log cannot be passed with it. ExampleEvent below is an
// event group without events.
KESTRION_COMMAND_GROUP(ExampleCommands, EmptyCommands, DebugLog)
KESTRION_EVENT_GROUP(ExampleEvent)
} // namespace Kestrion::Packages::Subsystem::Example

namespace Kestrion::Packages::Subsystem::Adjust {
// Empty like ComplianceCommands, so there is nothing to send until an entry is added.
KESTRION_COMMAND_GROUP(AdjustCommands)
} // namespace Kestrion::Packages::Subsystem::Adjust
