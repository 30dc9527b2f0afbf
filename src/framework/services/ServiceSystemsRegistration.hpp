#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/services/AuthSystem.hpp"
#include "framework/services/PerformanceAdjustmentSystem.hpp"
#include "framework/services/ServicesSettings.hpp"
#include "framework/services/ZentrixSystem.hpp"

class KestrionSystemsRegistry;

namespace platform {
class DeviceInfo;
class IConnectivityProbe;
} // namespace platform

// What the device and outside-service systems are made with; everything it points to is
// made by the composition root and lives for the run.
struct ServiceSystemsContext {
    ServicesSettings settings;
    platform::IConnectivityProbe* connectivityProbe = nullptr;
    platform::ISignInService* signIn = nullptr;
    platform::IHttpClient* http = nullptr;
    const platform::DeviceInfo* device = nullptr;
    platform::IAnalyticsService* analytics = nullptr;
    platform::ICrashReportingService* crashReporting = nullptr;
    // The application pause signal.
    BoolEvent* pauseEvent = nullptr;
    AuthSystem::Wiring auth;
    ZentrixMilestonesVariable* zentrixMilestones = nullptr;
    BoolVariable* zentrixEnabled = nullptr;
    // None: the partner is never contacted.
    const IZentrixCipher* zentrixCipher = nullptr;
    ZentrixSystem::InstalledAppLookup installedApps;
    PerformanceAdjustmentSystem::QualityLevelSetter setQualityLevel;
};

// Registers "InternetReachability", "AuthSystem", "CloudTimeSystem",
// "PerformanceAdjustmentSystem" and "ZentrixSystem" by name. The platform services the
// context names must be set.
void RegisterServiceSystems(KestrionSystemsRegistry& registry, const ServiceSystemsContext& context);
