/*
 * Copies the service addresses and the package id out of the platform settings, and joins a base
 * address with a page path.
 */
#include "framework/services/ServicesSettings.hpp"

#include "platform/Settings.hpp"

#include <algorithm>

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
    // A path with nothing but slashes finds no start, and the cap turns that into an empty
    // remainder instead of an out-of-range error. Base "a/" with path "/b" gives "a/b".
    const std::size_t start = std::min(path.find_first_not_of('/'), path.size());
    return (base.ends_with('/') ? base : base + "/") + path.substr(start);
}
