#pragma once

#include <string>

namespace platform {
class Settings;
}

// Where the outside services live and what identifies the partner app. Every address is
// empty by default, and a service without an address works offline. The partner's cipher
// key is deliberately not here: it goes straight from the settings to the cipher, so no
// system ever holds it.
struct ServicesSettings {
    static constexpr const char* kConnectivityProbeUrl = "services.connectivity_probe_url";
    static constexpr const char* kWorldTimeUrl = "services.world_time_url";
    static constexpr const char* kWebPagesUrl = "services.web_pages_url";
    static constexpr const char* kZentrixApiUrl = "zentrix.api_url";
    static constexpr const char* kZentrixCollectorUrl = "zentrix.collector_url";
    static constexpr const char* kZentrixPackageId = "zentrix.package_id";
    static constexpr const char* kZentrixCipherKey = "zentrix.cipher_key";
    // The partner app's version code where the platform cannot list installed apps; 0:
    // not installed.
    static constexpr const char* kZentrixInstalledVersionCode = "zentrix.installed_version_code";

    static ServicesSettings Read(const platform::Settings& settings);

    std::string connectivityProbeUrl;
    std::string worldTimeUrl;
    // The maker's web site, home of the terms and privacy pages.
    std::string webPagesUrl;
    std::string zentrixApiUrl;
    std::string zentrixCollectorUrl;
    std::string zentrixPackageId;
};

// `base` and `path` with exactly one "/" between them; an empty base stays empty, as
// there is no service to reach.
std::string JoinUrl(const std::string& base, const std::string& path);
