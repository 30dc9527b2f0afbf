#pragma once

#include "platform/AnalyticsRecordFile.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Named text values in the order the caller gives them.
using AttributionValues = std::vector<std::pair<std::string, std::string>>;

struct AttributionEvent {
    std::string name;
    AttributionValues values;
};

struct AdRevenueRecord {
    std::string network;
    std::string mediationNetwork;
    std::string currency;
    double revenue = 0.0;
    AttributionValues extra;
};

// The attribution service's credentials. Never logged or written to a record.
struct AttributionSettings {
    std::string devKey;
    std::string appId;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    virtual void TrackEvent(std::string name, AttributionValues values) = 0;
    virtual void TrackAdRevenue(AdRevenueRecord record) = 0;
    // "" when the device has none.
    virtual std::string AdvertisingId() const = 0;
};

// Keeps every call in memory and appends it to a JSON-lines file (normally
// DATA/attribution.jsonl). Lines, members in this order:
//   {"kind":"event","time":T,"name":N,"values":{K:V,...}}
//   {"kind":"ad_revenue","time":T,"network":N,"mediation_network":M,"currency":C,"revenue":R,
//    "extra":{K:V,...}}
// Values keep the caller's order; a repeated name keeps the last value. Constructed
// without a file it is the in-memory sink for tests.
class LocalAttributionService final : public IAttributionService {
public:
    static constexpr std::string_view kFileName = "attribution.jsonl";

    LocalAttributionService(AttributionSettings settings, std::string advertisingId,
                            std::filesystem::path file = {});

    void TrackEvent(std::string name, AttributionValues values) override;
    void TrackAdRevenue(AdRevenueRecord record) override;
    std::string AdvertisingId() const override { return _advertisingId; }

    const std::vector<AttributionEvent>& Events() const { return _events; }
    const std::vector<AdRevenueRecord>& AdRevenues() const { return _adRevenues; }

private:
    AttributionSettings _settings;
    std::string _advertisingId;
    AnalyticsRecordFile _file;
    std::vector<AttributionEvent> _events;
    std::vector<AdRevenueRecord> _adRevenues;
};

} // namespace platform
