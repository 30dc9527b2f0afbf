#pragma once

#include "engine/Resources.hpp"
#include "framework/bus/NamedPars.hpp"
#include "framework/bus/Subsystem.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"
#include "platform/AttributionService.hpp"
#include "platform/Settings.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrion::Tallyworks::Analytics {

// Where the player came from, as the attribution service last told it.
struct AttributionData {
    std::string network;
    std::string campaign;
    std::string siteid;
};
TALLYWORKS_JSON_RECORD_DECLARE(AttributionData)

class AttributionDataVariable
    : public ReactiveVariable_CustomSerialized<std::optional<AttributionData>,
                                               CustomSerializer_JSONRecord<AttributionData>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};

// "GameConfig_AppsFlyer": the ad-click counts worth an attribution event of their own.
// The service's credentials are settings, never designer data.
struct KestrionGameConfig_AppsFlyer {
    static constexpr std::string_view kResource = "GameConfig_AppsFlyer";

    std::vector<int> clickEvents;

    // An empty configuration, with a warning, when the resource is missing or unreadable.
    static KestrionGameConfig_AppsFlyer Load(const engine::Resources& resources);
};
TALLYWORKS_JSON_RECORD_DECLARE(KestrionGameConfig_AppsFlyer)

// The attribution service on the bus (AttributionCommands):
//   TrackEvent:                std::string event name.
//   TrackRevenueEvent_IAP:     NamedPars "currency" (std::string), "revenue" (float), "pack" (std::string).
//   TrackRevenueEvent_AD:      NamedPars "source", "adUnit", "network", "currency" (std::string),
//                              "revenue" (double).
//   TrackRevenueEvent_AD_ROAS: double revenue in USD.
//   TrackAdClickEvent:         NamedPars "clicks" (int).
//   TrackAnyAdClickEvent, TrackAdWatchEvent: nothing.
//   GetAdvertisingId:          -> std::string ("" when the device has none).
// NamedPars is the bus's name-to-JSON-value map. A missing or mistyped named value
// throws back to the sender.
class AppsFlyerSubsystem : public Packages::Subsystem::Subsystem {
public:
    static constexpr std::string_view kDevKeySetting = "attribution.dev_key";
    static constexpr std::string_view kAppIdSetting = "attribution.app_id";
    static constexpr std::string_view kConversionPath = "AppsFlyerSubsystem.onConversionDataSuccess";

    AppsFlyerSubsystem(platform::IAttributionService& service, AttributionDataVariable& attributionData,
                       KestrionGameConfig_AppsFlyer config);

    // The credentials the composition root builds the service with.
    static platform::AttributionSettings ReadSettings(const platform::Settings& settings);

    void Initialize() override;

    // The service's conversion listener. The success text is a JSON object of the
    // conversion's values; a text that cannot be read is reported as an exception.
    void OnConversionDataSuccess(std::string_view conversionData);
    void OnConversionDataFail(std::string_view error);
    void OnAppOpenAttribution(std::string_view attributionData);

private:
    void TrackEvent(const std::string& name);
    void TrackRevenueIap(const NamedPars& values);
    void TrackRevenueAd(const NamedPars& values);
    void TrackRevenueRoas(double revenue);
    void TrackAdClick(const NamedPars& values);
    void TrackAnyAdClick();
    void TrackAdWatch();
    std::string GetAdvertisingId() const;

    platform::IAttributionService& _service;
    AttributionDataVariable& _attributionData;
    KestrionGameConfig_AppsFlyer _config;
};

} // namespace Kestrion::Tallyworks::Analytics
