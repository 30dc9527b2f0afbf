#include "framework/services/ServicesSettings.hpp"

#include "platform/Settings.hpp"

ServicesSettings ServicesSettings::Read(const platform::Settings& settings) {
    ServicesSettings read;
    read.connectivityProbeUrl = settings.GetString(kConnectivityProbeUrl);
    read.worldTimeUrl = settings.GetString(kWorldTimeUrl);
    read.webPagesUrl = settings.GetString(kWebPagesUrl);
    read.zentrixApiUrl = settings.GetString(kZentrixApiUrl);
    read.zentrixCollectorUrl = settings.GetString(kZentrixCollectorUrl);
    read.zentrixPackageId = settings.GetString(kZentrixPackageId);
    return read;
}

std::string JoinUrl(const std::string& base, const std::string& path) {
    if (base.empty()) {
        return {};
    }
    return base.ends_with('/') ? base + path : base + "/" + path;
}
