/*
 * Translates bus commands into analytics events. The constructor binds each command to a handler,
 * and a handler either builds the event from its record at once or passes the call to the
 * analytics system, which holds the state: session count, attempt counters, level and language.
 * The ad handlers also query other services over the bus for memory, elapsed time and connectivity
 * before they send. Small local helpers keep the parameter names and number formats the same
 * across related events.
 */
#include "analytics/AnalyticsSubsystem.hpp"

#include "analytics/AnalyticsSystem.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/localization/LogExceptionParameters.hpp"
#include "platform/InvariantFormat.hpp"

#include <vector>

namespace Kestrion::Tallyworks::Analytics {

using namespace Packages::Subsystem::Analytics;
using Packages::Subsystem::Command;
using Packages::Subsystem::Facade;
using Packages::Subsystem::Ads::AdsCommands;
using Packages::Subsystem::Connectivity::ConnectivityCommands;
using Packages::Subsystem::Performance::PerformanceAdjustmentCommands;

namespace {

// The memory figures an ad request carries; "" while no performance service answers.
struct MemoryFigures {
    std::string total;
    std::string available;
};

// The update request has to come before the read, or the figures could date from an earlier
// request. Entries under other names are ignored, and a figure that is not delivered stays an
// empty text, so the event still carries both parameters.
MemoryFigures FreshMemoryFigures() {
    MemoryFigures figures;
    Facade* bus = Facade::Instance();
    if (bus == nullptr) {
        return figures;
    }
    bus->Execute(PerformanceAdjustmentCommands::RequestMemoryInfoUpdate);
    NamedTexts memory;
    bus->ExecuteTry(PerformanceAdjustmentCommands::NativePerformanceParameters, memory);
    for (const auto& [name, value] : memory) {
        if (name == "total_memory") {
            figures.total = value;
        } else if (name == "available_memory") {
            figures.available = value;
        }
    }
    return figures;
}

// The float's shortest text read back as a double: 0.99f reports as 0.99, not 0.99000000953674316.
double Widen(float value) {
    // Text that does not parse back is reported as 0.
    return platform::ParseDouble(platform::FormatFloat(value)).value_or(0.0);
}

// The type of the default decides what is asked for: 0.0f asks for a float and false for a bool,
// while a plain 0 would ask for an int. Without a bus the default itself is the answer.
template <class T>
T Ask(const Command& command, T defaultValue) {
    Facade* bus = Facade::Instance();
    return bus == nullptr ? defaultValue : bus->ExecuteWithDefault<T>(command, defaultValue);
}

// Shared by the shown and loaded events so that both keep the same parameters. The priority goes
// out as text, unlike the level in AddressablesEvent, which stays a number.
void HighCpmEvent(const char* name, const std::string& type, int priority) {
    CustomAnalyticsShortcuts::LogEvent(
        name, {Parameter("type", type), Parameter("priority", std::to_string(priority))});
}

// Load and download differ only in the event name. The flag is sent as text through FormatBoolean.
void AddressablesEvent(const char* name, bool success, const std::string& path, int level) {
    CustomAnalyticsShortcuts::LogEvent(name, {Parameter("success", platform::FormatBoolean(success)),
                                              Parameter("path", path), Parameter("level", level)});
}

} // namespace

// A command reaches its handler only through a line here, and the handler's parameter type fixes
// which record the command accepts. GetSessionCount is the one binding that takes no record and
// returns a value.
AnalyticsSubsystem::AnalyticsSubsystem(AnalyticsSystem& system) : _system(system) {
    Handle(AnalyticsCommands::TutorialCompleted, &AnalyticsSubsystem::TutorialCompleted);
    Handle(AnalyticsCommands::AdRequestStartEvent, &AnalyticsSubsystem::AdRequestStart);
    Handle(AnalyticsCommands::AdAttemptEvent, &AnalyticsSubsystem::AdAttempt);
    Handle(AnalyticsCommands::SendAppReviewEvent, &AnalyticsSubsystem::SendAppReview);
    Handle(AnalyticsCommands::AdRequestEndEvent, &AnalyticsSubsystem::AdRequestEnd);
    Handle(AnalyticsCommands::TrackPurchase, &AnalyticsSubsystem::TrackPurchase);
    Handle(AnalyticsCommands::LogPurchaseFailed, &AnalyticsSubsystem::LogPurchaseFailed);
    Handle(AnalyticsCommands::LogAddressableLoad, &AnalyticsSubsystem::LogAddressableLoad);
    Handle(AnalyticsCommands::LogAddressableDownload, &AnalyticsSubsystem::LogAddressableDownload);
    Handle(AnalyticsCommands::LogException, &AnalyticsSubsystem::LogException);
    Handle(AnalyticsCommands::GetSessionCount, &AnalyticsSubsystem::GetSessionCount);
    Handle(AnalyticsCommands::AdShown_HighCPM, &AnalyticsSubsystem::AdShownHighCpm);
    Handle(AnalyticsCommands::AdLoaded_HighCPM, &AnalyticsSubsystem::AdLoadedHighCpm);
}

// The tutorial name becomes part of the event name, so "intro" is logged as "tutorial_intro" and
// each distinct name makes a separate event.
void AnalyticsSubsystem::TutorialCompleted(const TutorialCompletedParameters& record) {
    CustomAnalyticsShortcuts::LogEvent("tutorial_" + record.tutorialName);
}

// Goes through the system because the level and locale that accompany the rating are read from
// variables held there.
void AnalyticsSubsystem::SendAppReview(const SendAppReviewEventParameters& record) {
    _system.SendAppReviewEvent(record.stars);
}

void AnalyticsSubsystem::LogPurchaseFailed(const LogPurchaseFailedParameters& record) {
    CustomAnalyticsShortcuts::LogEvent("iap_purchase_failed", "pack_id", record.packId);
}

void AnalyticsSubsystem::LogAddressableLoad(const LogAddressableLoadParameters& record) {
    AddressablesEvent("addressables_load", record.status, record.path, record.level);
}

void AnalyticsSubsystem::LogAddressableDownload(const LogAddressableDownloadParameters& record) {
    AddressablesEvent("addressables_download", record.status, record.path, record.level);
}

void AnalyticsSubsystem::LogException(const LogExceptionParameters& record) {
    _system.LogException(record.exception, record.path);
}

// Initialize raises this count as its last step, so the current session is included only once that
// has run.
int AnalyticsSubsystem::GetSessionCount() const {
    return _system.SessionCount();
}

void AnalyticsSubsystem::AdShownHighCpm(const AdShown_HighCPMParameters& record) {
    HighCpmEvent("high_cpm_shown", record.type, record.priority);
}

void AnalyticsSubsystem::AdLoadedHighCpm(const AdLoaded_HighCPMParameters& record) {
    HighCpmEvent("high_cpm_loaded", record.type, record.priority);
}

// The guid, format and ad_unit_id parameters have the same names in the request start, request end
// and show attempt events; keep them in step so the three can be matched.
void AnalyticsSubsystem::AdRequestStart(const AdRequestStartEventParameters& record) {
    const MemoryFigures memory = FreshMemoryFigures();
    CustomAnalyticsShortcuts::LogEvent(
        "ad_request_start", {Parameter("guid", record.guid), Parameter("format", record.format),
                             Parameter("ad_unit_id", record.id), Parameter("total_memory", memory.total),
                             Parameter("available_memory", memory.available)});
}

// Memory is measured again rather than carried over from the start event, so the two events show
// the figures before and after the request.
void AnalyticsSubsystem::AdRequestEnd(const AdRequestEndEventParameters& record) {
    const MemoryFigures memory = FreshMemoryFigures();
    CustomAnalyticsShortcuts::LogEvent(
        "ad_request_end",
        {Parameter("guid", record.guid), Parameter("format", record.format),
         Parameter("ad_unit_id", record.id), Parameter("waterfall_name", record.waterfallName),
         Parameter("status", record.status), Parameter("latency", Widen(record.latency)),
         Parameter("winner_network", record.winnerNetwork), Parameter("total_memory", memory.total),
         Parameter("available_memory", memory.available)});
}

// The counter rises on every call, whatever status the record carries, so failed attempts are
// numbered too. The system keeps the count because the record has no attempt number of its own.
void AnalyticsSubsystem::AdAttempt(const AdAttemptEventParameters& record) {
    const int attempt = _system.NextAttempt(record.format, record.placement);
    // Rewarded and interstitial ads have separate clocks, and asReward alone picks which one is
    // read, not the format text. The fallback of 0 looks the same in the event as an ad shown just
    // now.
    const float sinceLastAd = Ask(record.asReward ? AdsCommands::RewardedAdsTimePassedSinceShown
                                                  : AdsCommands::InterstitialAdsTimePassedSinceShown,
                                  0.0f);
    // Without an answer the event says there is no internet, so a false value can also mean that
    // nobody was there to ask.
    const bool hasInternet = Ask(ConnectivityCommands::HasInternet, false);
    // The cast on the elapsed time drops the fraction, so 12.9 seconds is reported as 12.
    CustomAnalyticsShortcuts::LogEvent(
        "ad_show_attempt",
        {Parameter("guid", record.guid), Parameter("format", record.format),
         Parameter("ad_unit_id", record.id), Parameter("waterfall_name", record.waterfallName),
         Parameter("placement", record.placement), Parameter("status", record.status),
         Parameter("network", record.network), Parameter("level", record.level),
         Parameter("seconds_since_start", record.secondsSinceStart),
         Parameter("seconds_since_last_ad", static_cast<int>(sinceLastAd)),
         Parameter("seconds_since_last_load_call", record.secondsSinceLastLoadCall),
         Parameter("attempt_number", attempt), Parameter("creative_id", record.creativeId),
         Parameter("load_attempts", record.loadAttempt),
         Parameter("has_internet", platform::FormatBoolean(hasInternet)),
         Parameter("as_reward", platform::FormatBoolean(record.asReward))});
}

// Both prices pass through Widen, so 4.99f is reported as 4.99 and not with the digits a direct
// conversion to double would add.
void AnalyticsSubsystem::TrackPurchase(const TrackPurchaseParameters& record) {
    CustomAnalyticsShortcuts::LogEvent(
        "iap_event", {Parameter("pack_id", record.code), Parameter("price_usd", Widen(record.priceUSD)),
                      Parameter("price_eur", Widen(record.priceEUR)),
                      Parameter("sandbox", platform::FormatBoolean(record.isSandbox))});
}

} // namespace Kestrion::Tallyworks::Analytics
