/*
 * Start makes sure a facade exists, then sends a purchase with fixed values. The event goes
 * straight to the service and not through the facade, so it is sent in both cases.
 */
#include "devtools/AttributionPurchaseTest.hpp"

#include "framework/bus/Facade.hpp"
#include "platform/AttributionService.hpp"

#include <utility>

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Tallyworks::Analytics::AppsFlyerSubsystem;

// The service and the attribution data are kept by reference and must outlive this component; the
// config is owned.
AttributionPurchaseTest::AttributionPurchaseTest(
    platform::IAttributionService& service,
    Kestrion::Tallyworks::Analytics::AttributionDataVariable& attributionData,
    Kestrion::Tallyworks::Analytics::KestrionGameConfig_AppsFlyer config)
    : _service(service), _attributionData(attributionData), _config(std::move(config)) {}

void AttributionPurchaseTest::Start() {
    if (Facade::Instance() == nullptr) {
        // The instance has to be created first, because AddSystem is called on it.
        Facade::CreateInstance();
        Facade::Instance()->AddSystem<AppsFlyerSubsystem>(_service, _attributionData, _config);
    }
    _service.TrackEvent("af_purchase", {{"af_currency", "EUR"},
                                        {"af_revenue", "200.12"},
                                        {"af_quantity", "1"},
                                        {"af_content_type", "category_a"}});
}
