/*
 * Registers a factory for each service system under a fixed name. Each factory captures its own
 * copy of the context, so the caller's context may go away after registration, but later changes
 * to it have no effect here. The objects behind its pointers are not copied and must still exist
 * when a factory runs.
 */
#include "framework/services/ServiceSystemsRegistration.hpp"

#include "framework/services/CloudTimeSystem.hpp"
#include "framework/services/InternetReachability.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "platform/DeviceInfo.hpp"

#include <memory>

void RegisterServiceSystems(KestrionSystemsRegistry& registry, const ServiceSystemsContext& context) {
    registry.RegisterSystem("InternetReachability", [context](const std::string& name) {
        // Dereferenced without a check, as in the other factories, so the pointer must be set
        // before registration copies the context. The system keeps a reference to the probe, which
        // therefore has to outlive it.
        return std::make_unique<InternetReachability>(name, *context.connectivityProbe);
    });
    registry.RegisterSystem("AuthSystem", [context](const std::string& name) {
        return std::make_unique<AuthSystem>(name, *context.signIn, context.auth);
    });
    registry.RegisterSystem("CloudTimeSystem", [context](const std::string& name) {
        return std::make_unique<CloudTimeSystem>(name, *context.http,
                                                 CloudTimeSystem::Wiring{context.settings.worldTimeUrl,
                                                                         context.pauseEvent,
                                                                         context.crashReporting});
    });
    registry.RegisterSystem("PerformanceAdjustmentSystem", [context](const std::string& name) {
        return std::make_unique<PerformanceAdjustmentSystem>(name, *context.device, context.setQualityLevel);
    });
    registry.RegisterSystem("ZentrixSystem", [context](const std::string& name) {
        // The captured context is only read, so the factory can run more than once. The
        // application identifier is asked of the device when the system is built, not at
        // registration.
        ZentrixSystem::Wiring wiring;
        wiring.apiUrl = context.settings.zentrixApiUrl;
        wiring.collectorUrl = context.settings.zentrixCollectorUrl;
        wiring.packageId = context.settings.zentrixPackageId;
        wiring.applicationIdentifier = context.device->Identifier();
        wiring.milestones = context.zentrixMilestones;
        wiring.enabled = context.zentrixEnabled;
        wiring.cipher = context.zentrixCipher;
        wiring.installedApps = context.installedApps;
        wiring.analytics = context.analytics;
        wiring.crashReporting = context.crashReporting;
        return std::make_unique<ZentrixSystem>(name, *context.http, std::move(wiring));
    });
}
