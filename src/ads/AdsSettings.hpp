#pragma once

#include <string>

namespace platform {
class Settings;
}

// Where the ads service's back-end calls go. Every address is empty by default, and an
// empty one sends nothing. The mediation's SDK key is deliberately not here: it goes
// straight from the settings to the platform's ads service, so no game object holds it.
struct AdsSettings {
    static constexpr const char* kSdkKey = "ads.sdk_key";
    static constexpr const char* kBackendUrl = "ads.backend_url";
    static constexpr const char* kAnrCheckUrl = "ads.anr_check_url";
    static constexpr const char* kAnalyticsProjectId = "analytics.project_id";

    static AdsSettings Read(const platform::Settings& settings);

    // The base of "waterfall-tracking".
    std::string backendUrl;
    // The app-not-responding check service, asked at its root.
    std::string anrCheckUrl;
    std::string analyticsProjectId;
};
