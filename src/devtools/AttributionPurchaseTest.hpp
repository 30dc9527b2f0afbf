#pragma once

#include "analytics/AppsFlyerSubsystem.hpp"
#include "engine/Component.hpp"

namespace platform {
class IAttributionService;
}

// A test driver for the attribution service: when its scene starts it sends one fixed
// purchase event, having first put the attribution adapter on the bus when there was
// none. A bus that already exists keeps its own adapters: a second attribution adapter
// would send every attribution event twice.
class AttributionPurchaseTest : public engine::Component {
public:
    AttributionPurchaseTest(platform::IAttributionService& service,
                            Kestrion::Tallyworks::Analytics::AttributionDataVariable& attributionData,
                            Kestrion::Tallyworks::Analytics::KestrionGameConfig_AppsFlyer config);

protected:
    void Start() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    platform::IAttributionService& _service;
    Kestrion::Tallyworks::Analytics::AttributionDataVariable& _attributionData;
    Kestrion::Tallyworks::Analytics::KestrionGameConfig_AppsFlyer _config;
};
