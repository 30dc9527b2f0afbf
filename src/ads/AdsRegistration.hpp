#pragma once

#include "ads/AdsSettings.hpp"
#include "ads/KestrionGameConfig_Ads.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <vector>

class AdsAssets;
class KestrionSystemsRegistry;

namespace platform {
class DeviceInfo;
class IAdsService;
class IHttpClient;
} // namespace platform

// What the ads systems are made with; everything it points to is made by the
// composition root and lives for the run.
struct AdsContext {
    platform::IAdsService* service = nullptr;
    platform::IHttpClient* http = nullptr;
    const platform::DeviceInfo* device = nullptr;
    AdsAssets* assets = nullptr;
    AdsSettings settings;
    // The application pause signal.
    BoolEvent* pauseEvent = nullptr;
    // The level interstitials and audio ads start from, and the progress level of the
    // high-priority forcing; none counts as level 0.
    IntVariable* currentLevel = nullptr;
    IntVariable* lastProgressLevel = nullptr;
    std::vector<AdCondition> interstitialConditions;
};

// Registers "AdsSystem" and "ANRMonitorSystem" by name. The ads system starts the no-ads
// handler of the assets once it is ready, and reads the device's quality level from the
// sequence's "PerformanceAdjustmentSystem" when there is one. The service, the client,
// the device and the assets must be set.
void RegisterAdsSystems(KestrionSystemsRegistry& registry, const AdsContext& context);
