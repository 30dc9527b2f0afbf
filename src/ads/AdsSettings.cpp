/*
 * Copies the back-end addresses and the analytics project id from the platform settings under
 * their fixed keys.
 */
#include "ads/AdsSettings.hpp"

#include "platform/Settings.hpp"

AdsSettings AdsSettings::Read(const platform::Settings& settings) {
    AdsSettings read;
    read.backendUrl = settings.GetString(kBackendUrl);
    read.anrCheckUrl = settings.GetString(kAnrCheckUrl);
    read.analyticsProjectId = settings.GetString(kAnalyticsProjectId);
    return read;
}
