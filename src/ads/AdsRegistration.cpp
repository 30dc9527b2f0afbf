/*
 * Tells the systems registry how to build the ads service and the app-not-responding monitor, both
 * from one context. Registering stores two factories, and the wiring is assembled inside them, so
 * the assets' configuration and the device's identifiers are read when a system is made.
 */
#include "ads/AdsRegistration.hpp"

#include "ads/ANRMonitorSystem.hpp"
#include "ads/AdsAssets.hpp"
#include "ads/AdsSystem.hpp"
#include "framework/services/PerformanceAdjustmentSystem.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "platform/DeviceInfo.hpp"

#include <memory>

void RegisterAdsSystems(KestrionSystemsRegistry& registry, const AdsContext& context) {
    // The context is copied into the factory, while the registry is captured by reference because
    // the quality lookup below searches it again later. The registry must therefore outlive the
    // system made here.
    registry.RegisterSystem(
        std::string(AdsSystem::kSystemName), [&registry, context](const std::string& name) {
            AdsSystem::Wiring wiring{
                .service = *context.service,
                .config = context.assets->Config(context.currentLevel, context.interstitialConditions),
                .adHighCpmImpressionsShown = &context.assets->adHighCpmImpressionsShown,
                .lastProgressLevel = context.lastProgressLevel,
                .pauseEvent = context.pauseEvent,
                .device = context.device,
                .qualityLevel = [&registry]() -> std::optional<int> {
                    const auto* performance = dynamic_cast<const PerformanceAdjustmentSystem*>(
                        registry.Find("PerformanceAdjustmentSystem"));
                    // An uninitialized performance system counts as an absent one, so the ads
                    // system gets no level instead of an unsettled one.
                    if (performance == nullptr || !performance->Initialized()) {
                        return std::nullopt;
                    }
                    return performance->CurrentQualityLevel();
                },
                .waterfall = {context.http, context.settings.backendUrl, context.device->Identifier(),
                              std::string(context.device->AdvertisingId())},
            };
            auto system = std::make_unique<AdsSystem>(std::move(wiring), name);
            // The handler gets a plain pointer, since ownership leaves with the returned
            // unique_ptr.
            context.assets->noAdsHandler.SetAdsSystem(system.get());
            return system;
        });
    registry.RegisterSystem(std::string(ANRMonitorSystem::kSystemName), [context](const std::string& name) {
        return std::make_unique<ANRMonitorSystem>(
            ANRMonitorSystem::Wiring{
                context.http, context.settings.anrCheckUrl, context.settings.analyticsProjectId,
                std::string(context.device->AdvertisingId()), context.device->DeviceModel(),
                &context.assets->lastANRTimestamp, &context.assets->anrDeviceGroupRules},
            name);
    });
}
