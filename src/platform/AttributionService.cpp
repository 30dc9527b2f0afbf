/*
 * Writes attribution events and ad revenue to the record file and keeps them in memory. Both
 * tracking methods build the record from their arguments, append it, and only then move the
 * arguments into their list. The settings affect nothing here but the message logged at
 * construction.
 */
#include "platform/AttributionService.hpp"

#include "platform/Json.hpp"
#include "platform/PlatformLog.hpp"

namespace platform {

namespace {

// Starting from an explicit object makes an empty list come out as {} rather than null.
nlohmann::ordered_json ToObject(const AttributionValues& values) {
    auto object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : values) {
        object[name] = value;
    }
    return object;
}

} // namespace

// The message tests the members because the parameters have already been moved from. One empty
// credential is enough to count as none set.
LocalAttributionService::LocalAttributionService(AttributionSettings settings, std::string advertisingId,
                                                 std::filesystem::path file)
    : _settings(std::move(settings)), _advertisingId(std::move(advertisingId)), _file(std::move(file)) {
    // Whether credentials are there is worth knowing; what they are is not for a log.
    Log(LogLevel::Info, _settings.devKey.empty() || _settings.appId.empty()
                            ? "attribution: no credentials set, recording locally only"
                            : "attribution: credentials set, recording locally");
}

void LocalAttributionService::TrackEvent(std::string name, AttributionValues values) {
    auto record = AnalyticsRecordFile::NewRecord("event");
    record["name"] = name;
    record["values"] = ToObject(values);
    _file.Append(record);
    _events.push_back({std::move(name), std::move(values)});
}

void LocalAttributionService::TrackAdRevenue(AdRevenueRecord revenue) {
    auto record = AnalyticsRecordFile::NewRecord("ad_revenue");
    record["network"] = revenue.network;
    record["mediation_network"] = revenue.mediationNetwork;
    record["currency"] = revenue.currency;
    record["revenue"] = revenue.revenue;
    // This copies the extra values, so the revenue is still whole when it is moved into the list
    // below.
    record["extra"] = ToObject(revenue.extra);
    _file.Append(record);
    _adRevenues.push_back(std::move(revenue));
}

} // namespace platform
