#pragma once

#include "framework/bus/NamedPars.hpp"
#include "framework/services/IZentrixCipher.hpp"
#include "framework/services/ZentrixMilestonesVariable.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/AnalyticsService.hpp"
#include "platform/CrashReportingService.hpp"
#include "platform/DateTime.hpp"
#include "platform/HttpClient.hpp"
#include "platform/JsonFwd.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

enum class UserStatus_Zentrix { Unknown = 0, Zentrix = 1, Restricted = 2, Banned = 3 };

// The play-to-earn partner: whether its app is installed, the player's partner status,
// and milestone and ad-impression reports to the partner's servers. Payloads are
// encrypted by the partner's cipher, and request and reply bodies are private (they carry
// the advertising id): none of them reaches a log. Without the partner app, the enabled
// flag, a cipher or the addresses, nothing is sent and the status stays Unknown.
class ZentrixSystem : public KestrionSystem, public ISubsystemCreatorGeneric {
public:
    static constexpr const char* kStatusPath = "v1/user/status";
    static constexpr std::chrono::milliseconds kTimeout{10000};

    // The version code of an installed app by package id; none when it is not installed.
    using InstalledAppLookup = std::function<std::optional<int>(std::string_view packageId)>;
    using AdvertisingIdSource = std::function<std::optional<std::string>()>;

    struct Wiring {
        std::string apiUrl;
        std::string collectorUrl;
        std::string packageId;
        std::string applicationIdentifier;
        ZentrixMilestonesVariable* milestones = nullptr;
        BoolVariable* enabled = nullptr;
        const IZentrixCipher* cipher = nullptr;
        InstalledAppLookup installedApps;
        platform::IAnalyticsService* analytics = nullptr;
        platform::ICrashReportingService* crashReporting = nullptr;
    };

    // The partner's server clock.
    inline static platform::TimeSpan offset{};
    inline static platform::DateTime fetchedTime{};

    ZentrixSystem(std::string name, platform::IHttpClient& http, Wiring wiring);
    ~ZentrixSystem() override;

    void Initialize() override;
    std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() override;

    bool Enabled() const;
    UserStatus_Zentrix Status() const { return _status; }
    const std::string& Gender() const { return _gender; }
    int Age() const { return _age; }

    void GetUserStatusRequest(std::function<void()> onComplete);
    void FireMilestone(std::string_view id);
    // Sends nothing when one of the ad values is missing.
    void FireCustomAdImpression(const NamedPars& pars);
    void ToggleZentrixStatus(bool on);
    void UpdateActiveMilestones();

private:
    void ReadStatusReply(const platform::HttpResponse& reply);
    void Post(const std::string& url, const platform::OrderedJson& body);
    platform::OrderedJson Encrypted(const platform::OrderedJson& data) const;
    static std::string PartnerTimestamp();
    void ReportError(const std::string& message) const;

    platform::IHttpClient& _http;
    Wiring _wiring;
    platform::HttpRequestGroup _requests;
    std::string _googleAdId = "test";
    UserStatus_Zentrix _status = UserStatus_Zentrix::Unknown;
    std::string _gender;
    bool _zentrixInstalled = false;
    int _age = 0;
    int _zentrixVersion = 0;
    std::map<std::string, ZentrixMilestone, std::less<>> _activeMilestones;
};
