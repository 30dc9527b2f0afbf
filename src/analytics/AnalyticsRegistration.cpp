/*
 * Gives the registry one named factory for the analytics system and one for each receiver; nothing
 * is built until a factory runs.
 */
#include "analytics/AnalyticsRegistration.hpp"

#include "analytics/FirebaseAnalyticsSubsystem.hpp"
#include "analytics/KestrionAnalyticsSubsystem.hpp"

namespace Kestrion::Tallyworks::Analytics {

void AnalyticsRegistration::Register(KestrionSystemsRegistry& registry, const AnalyticsServices& services) {
    // The lambda holds its own copy of the struct, but the services inside are references, so the
    // objects behind them must live as long as the factory can run.
    registry.RegisterSystem("AnalyticsSystem", [services](const std::string& name) {
        return std::make_unique<AnalyticsSystem>(services.system, name);
    });
    registry.RegisterSubsystem("FirebaseAnalyticsSubsystem", [services] {
        return std::make_unique<FirebaseAnalyticsSubsystem>(services.analytics, services.crashReporting);
    });
    registry.RegisterSubsystem("KestrionAnalyticsSubsystem",
                               [] { return std::make_unique<KestrionAnalyticsSubsystem>(); });
    // The configuration is loaded inside the factory, so the resources are read when the adapter
    // is made, not at registration.
    registry.RegisterSubsystem("AppsFlyerSubsystem", [services] {
        return std::make_unique<AppsFlyerSubsystem>(services.attribution, services.attributionData,
                                                    KestrionGameConfig_AppsFlyer::Load(services.resources));
    });
}

} // namespace Kestrion::Tallyworks::Analytics
