/*
 * Passes attribution commands from the bus to the attribution service and stores the conversion
 * answer that comes back. The constructor binds each command to a private handler, which reads its
 * named values and makes the service call. Since those values are read before the call, a missing
 * one throws with nothing sent. The other direction enters through OnConversionDataSuccess, which
 * turns the service's text into an AttributionData and sets the shared variable. The click
 * configuration decides which click counts get their own event.
 */
#include "analytics/AppsFlyerSubsystem.hpp"

#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/serializers/JsonRecord.hpp"
#include "framework/services/ZentrixSystem.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/Json.hpp"

#include <algorithm>
#include <stdexcept>

namespace Kestrion::Tallyworks::Analytics {

using Packages::Subsystem::Attribution::AttributionCommands;

namespace {

constexpr const char* kMediationNetwork = "AppLovin MAX";

// Changes only the letters A to Z, by adding 32 ('A' is 65, 'a' is 97), so the result does not
// depend on the locale and the bytes of non-ASCII UTF-8 text stay intact.
std::string ToLowerAscii(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    });
    return text;
}

// A conversion value as text: strings as they are, anything else as its JSON text.
std::string ConversionValue(const platform::Json& conversion, const char* name) {
    // A missing name throws here, which OnConversionDataSuccess catches. A JSON null is present
    // and so passes, as the text "null".
    const platform::Json& value = conversion.at(name);
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

// A missing resource and an unreadable one end in the same warning. The empty clickEvents returned
// then makes TrackAdClick send nothing, while the other commands work as usual.
KestrionGameConfig_AppsFlyer KestrionGameConfig_AppsFlyer::Load(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(kResource);
    if (text) {
        if (std::optional<KestrionGameConfig_AppsFlyer> config =
                JsonRecordDetail::Read<KestrionGameConfig_AppsFlyer>(*text)) {
            return *config;
        }
    }
    AnalyticsLogger::Warn(std::string(kResource) + " is missing or unreadable", {"AppsFlyerSubsystem"});
    return {};
}

// The service and the variable are kept by reference and must outlive the subsystem; the
// configuration is its own copy.
AppsFlyerSubsystem::AppsFlyerSubsystem(platform::IAttributionService& service,
                                       AttributionDataVariable& attributionData,
                                       KestrionGameConfig_AppsFlyer config)
    : _service(service), _attributionData(attributionData), _config(std::move(config)) {
    Handle(AttributionCommands::TrackEvent, &AppsFlyerSubsystem::TrackEvent);
    Handle(AttributionCommands::TrackRevenueEvent_IAP, &AppsFlyerSubsystem::TrackRevenueIap);
    Handle(AttributionCommands::TrackRevenueEvent_AD, &AppsFlyerSubsystem::TrackRevenueAd);
    Handle(AttributionCommands::TrackRevenueEvent_AD_ROAS, &AppsFlyerSubsystem::TrackRevenueRoas);
    Handle(AttributionCommands::TrackAdClickEvent, &AppsFlyerSubsystem::TrackAdClick);
    Handle(AttributionCommands::TrackAnyAdClickEvent, &AppsFlyerSubsystem::TrackAnyAdClick);
    Handle(AttributionCommands::TrackAdWatchEvent, &AppsFlyerSubsystem::TrackAdWatch);
    Handle(AttributionCommands::GetAdvertisingId, &AppsFlyerSubsystem::GetAdvertisingId);
}

// The braces fill the settings by position, so the developer key has to stay ahead of the app id.
platform::AttributionSettings AppsFlyerSubsystem::ReadSettings(const platform::Settings& settings) {
    return {settings.GetString(kDevKeySetting), settings.GetString(kAppIdSetting)};
}

void AppsFlyerSubsystem::Initialize() {
    AnalyticsLogger::Info("attribution started", {"AppsFlyerSubsystem"});
}

void AppsFlyerSubsystem::TrackEvent(const std::string& name) {
    _service.TrackEvent(name, {});
}

// One purchase goes out as two events with the same values. The values are built once, ahead of
// both calls, so a bad payload cannot send the first event without the second. The quantity is
// fixed at 1.
void AppsFlyerSubsystem::TrackRevenueIap(const NamedPars& values) {
    const platform::AttributionValues purchase{
        {"af_currency", values.at("currency").get<std::string>()},
        {"af_revenue", platform::FormatFloat(values.at("revenue").get<float>())},
        {"af_content_type", values.at("pack").get<std::string>()},
        {"af_quantity", "1"}};
    _service.TrackEvent("af_purchase", purchase);
    _service.TrackEvent("revenue_roas", purchase);
}

void AppsFlyerSubsystem::TrackRevenueAd(const NamedPars& values) {
    // The network name is normalised to lower case with underscores: "Demo Network" becomes
    // "demo_network". The ad unit and source go out unchanged.
    std::string network = ToLowerAscii(values.at("network").get<std::string>());
    std::ranges::replace(network, ' ', '_');
    _service.TrackAdRevenue({std::move(network),
                             kMediationNetwork,
                             values.at("currency").get<std::string>(),
                             values.at("revenue").get<double>(),
                             {{"ad_unit", values.at("adUnit").get<std::string>()},
                              {"source", values.at("source").get<std::string>()}}});
}

// Shares its event name with the second event of TrackRevenueIap. The payload is a bare number, so
// the currency is fixed here, whereas a purchase brings its own.
void AppsFlyerSubsystem::TrackRevenueRoas(double revenue) {
    _service.TrackEvent("revenue_roas",
                        {{"af_revenue", platform::FormatDouble(revenue)}, {"af_currency", "USD"}});
}

void AppsFlyerSubsystem::TrackAdClick(const NamedPars& values) {
    const int clicks = values.at("clicks").get<int>();
    // An exact match, not a threshold: with clickEvents {5, 10}, 5 clicks send "ad_click_5", 6
    // send nothing, and a count that is skipped is not made up later.
    if (std::ranges::find(_config.clickEvents, clicks) != _config.clickEvents.end()) {
        _service.TrackEvent("ad_click_" + std::to_string(clicks), {});
    }
}

void AppsFlyerSubsystem::TrackAnyAdClick() {
    _service.TrackEvent("ad_click", {});
}

void AppsFlyerSubsystem::TrackAdWatch() {
    _service.TrackEvent("ad_watch", {});
}

// The one handler here that returns a value to the sender.
std::string AppsFlyerSubsystem::GetAdvertisingId() const {
    return _service.AdvertisingId();
}

// Standard exceptions stop here and are reported instead of reaching the service that calls the
// listener. A text that fails to parse or lacks a name leaves the variable at its previous value,
// because the whole record is built before SetValue runs.
void AppsFlyerSubsystem::OnConversionDataSuccess(std::string_view conversionData) {
    try {
        const std::optional<platform::Json> conversion = platform::ParseJson(conversionData);
        // Valid JSON of another kind, such as an array, is turned away too, as the values are
        // looked up by name.
        if (!conversion || !conversion->is_object()) {
            throw std::invalid_argument("conversion data is not a JSON object");
        }
        // Only the media source is lower-cased; the campaign and site id keep their spelling.
        _attributionData.SetValue(AttributionData{ToLowerAscii(ConversionValue(*conversion, "media_source")),
                                                  ConversionValue(*conversion, "campaign"),
                                                  ConversionValue(*conversion, "af_siteid")});
    } catch (const std::exception&) {
        CustomAnalyticsShortcuts::LogException(std::current_exception(), std::string(kConversionPath));
    }
}

void AppsFlyerSubsystem::OnConversionDataFail(std::string_view error) {
    AnalyticsLogger::Warn("conversion data failed: " + std::string(error), {"AppsFlyerSubsystem"});
}

void AppsFlyerSubsystem::OnAppOpenAttribution(std::string_view attributionData) {
    AnalyticsLogger::Info("app open attribution: " + std::string(attributionData), {"AppsFlyerSubsystem"});
}

TALLYWORKS_JSON_RECORD_DEFINE(AttributionData, network, campaign, siteid)
TALLYWORKS_JSON_RECORD_DEFINE(KestrionGameConfig_AppsFlyer, clickEvents)

} // namespace Kestrion::Tallyworks::Analytics
