#pragma once

#include "analytics/AnalyticsSystem.hpp"
#include "analytics/AppsFlyerSubsystem.hpp"
#include "engine/Resources.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "platform/AnalyticsService.hpp"
#include "platform/AttributionService.hpp"
#include "platform/CrashReportingService.hpp"

namespace Kestrion::Tallyworks::Analytics {

// What the analytics systems and receivers are made from; everything lives for the run.
struct AnalyticsServices {
    platform::IAnalyticsService& analytics;
    platform::ICrashReportingService& crashReporting;
    platform::IAttributionService& attribution;
    AttributionDataVariable& attributionData;
    const engine::Resources& resources;
    AnalyticsSystem::References system;
};

// The names by which the start-up sequence file refers to analytics:
//   system "AnalyticsSystem"; adapters "FirebaseAnalyticsSubsystem",
//   "KestrionAnalyticsSubsystem" (the debug log, live only while the Analytics channel is
//   open at Debug) and "AppsFlyerSubsystem".
class AnalyticsRegistration {
public:
    static void Register(KestrionSystemsRegistry& registry, const AnalyticsServices& services);
};

} // namespace Kestrion::Tallyworks::Analytics
