/*
 * Defines the records that travel with the analytics commands and the bus adapter that receives
 * them. A sender fills in a record and executes the matching command; the adapter then logs an
 * event or calls the analytics system it was built with. The records are plain data with no checks
 * of their own, so a field left unset is reported with its default.
 */
#pragma once

#include "framework/bus/Subsystem.hpp"

#include <string>

// The parameter records of AnalyticsCommands, one per command, beside LogExceptionParameters.
namespace Kestrion::Packages::Subsystem::Analytics {

// A declaration is enough here because the handler takes the record by reference; the source file
// includes the full definition.
struct LogExceptionParameters;

struct TutorialCompletedParameters {
    std::string tutorialName;
};

struct AdRequestStartEventParameters {
    std::string guid;
    std::string id;
    std::string format;
};

// Holds only what the sender knows. The attempt number, the time since the last ad and the
// connection state are added by the handler.
struct AdAttemptEventParameters {
    std::string guid;
    std::string id;
    std::string format;
    std::string waterfallName;
    std::string placement;
    int level = 0;
    std::string status;
    int secondsSinceStart = 0;
    int secondsSinceLastLoadCall = 0;
    std::string creativeId;
    std::string network;
    int loadAttempt = 0;
    // Also selects the clock for the time since the last ad: rewarded when true, interstitial when
    // false.
    bool asReward = false;
};

struct SendAppReviewEventParameters {
    int stars = 0;
};

struct AdRequestEndEventParameters {
    std::string guid;
    std::string id;
    std::string format;
    std::string waterfallName;
    std::string status;
    // Kept as a float here and converted through its shortest text when sent, to avoid stray
    // digits.
    float latency = 0.0f;
    std::string winnerNetwork;
};

struct TrackPurchaseParameters {
    std::string code;
    // EUR comes before USD here, while the event lists USD first. Both are floats, so swapped
    // values in a positional initializer would compile without complaint.
    float priceEUR = 0.0f;
    float priceUSD = 0.0f;
    bool isSandbox = false;
};

struct LogPurchaseFailedParameters {
    std::string packId;
};

struct LogAddressableLoadParameters {
    // Reported under the parameter name "success".
    bool status = false;
    std::string path;
    int level = 0;
};

struct LogAddressableDownloadParameters {
    bool status = false;
    std::string path;
    int level = 0;
};

struct AdShown_HighCPMParameters {
    std::string type;
    int priority = 0;
};

// Has the same fields as AdShown_HighCPMParameters but must remain a type of its own, since the
// bus tells records apart by type.
struct AdLoaded_HighCPMParameters {
    std::string type;
    int priority = 0;
};

} // namespace Kestrion::Packages::Subsystem::Analytics

namespace Kestrion::Tallyworks::Analytics {

class AnalyticsSystem;

// The analytics system on the bus (AnalyticsCommands). Each command takes its parameter
// record (LogException: LogExceptionParameters) and returns nothing, except
// GetSessionCount (int). A parameter of another type is rejected with
// CommandInvalidParameters; UpdateCachedUserData and LogDebuggerEvent raise CommandNotSupported.
class AnalyticsSubsystem : public Packages::Subsystem::Subsystem {
public:
    // Keeps a reference to the system, and the handlers use it on later commands.
    explicit AnalyticsSubsystem(AnalyticsSystem& system);

private:
    void TutorialCompleted(const Packages::Subsystem::Analytics::TutorialCompletedParameters& record);
    void AdRequestStart(const Packages::Subsystem::Analytics::AdRequestStartEventParameters& record);
    void AdAttempt(const Packages::Subsystem::Analytics::AdAttemptEventParameters& record);
    void SendAppReview(const Packages::Subsystem::Analytics::SendAppReviewEventParameters& record);
    void AdRequestEnd(const Packages::Subsystem::Analytics::AdRequestEndEventParameters& record);
    void TrackPurchase(const Packages::Subsystem::Analytics::TrackPurchaseParameters& record);
    void LogPurchaseFailed(const Packages::Subsystem::Analytics::LogPurchaseFailedParameters& record);
    void LogAddressableLoad(const Packages::Subsystem::Analytics::LogAddressableLoadParameters& record);
    void
    LogAddressableDownload(const Packages::Subsystem::Analytics::LogAddressableDownloadParameters& record);
    void LogException(const Packages::Subsystem::Analytics::LogExceptionParameters& record);
    int GetSessionCount() const;
    void AdShownHighCpm(const Packages::Subsystem::Analytics::AdShown_HighCPMParameters& record);
    void AdLoadedHighCpm(const Packages::Subsystem::Analytics::AdLoaded_HighCPMParameters& record);

    // Not owned; the system creates this adapter in CreateSubsystem, passing itself, and must
    // outlive it.
    AnalyticsSystem& _system;
};

} // namespace Kestrion::Tallyworks::Analytics
