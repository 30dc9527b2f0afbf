#pragma once

#include "framework/variables/TypedVariables.hpp"
#include "platform/AnalyticsService.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Extra parameters a resource adds to each of its reports, read when the report is made.
// An entry without a name is skipped.
struct AdditionalAnalyticsData {
    struct Entry {
        std::string name;
        std::function<platform::AnalyticsValue()> value;
    };
    std::vector<Entry> entries;
};

// A balance the player earns and spends, kept tamper-resistant and persisted. Unlike other
// persisted variables it tells its listeners inside the write, so a balance on screen never
// lags behind a spend. Every spend and award is reported to analytics ("resource_sink",
// "resource_source") in a later frame when auto-reporting is on.
class Resource : public Obscured_IntVariable {
public:
    Resource(std::string key, int defaultValue, std::string localizationKey,
             bool autoReportAnalyticsData = true);

    int Balance() const { return Value().Value(); }
    void SetValue(platform::ObscuredInt value) override;

    // False, with nothing changed or reported, when the balance is short or the amount negative.
    virtual bool TrySpend(int amount, std::string_view source);
    // False for a negative amount. A balance that would pass the largest int stops there,
    // and the report tells the amount actually added.
    virtual bool Award(int amount, std::string_view source);
    virtual void SendSourceEvent(int balance, int amount, std::string_view source);
    virtual void SendSinkEvent(int balance, int cost, std::string_view source);

    virtual bool IsHardCurrency() const { return false; }

    const std::string& LocalizationKey() const { return _localizationKey; }
    const std::string& Image() const { return _image; }
    void SetImage(std::string image) { _image = std::move(image); }
    void SetAdditionalAnalyticsData(const AdditionalAnalyticsData* data) { _additionalAnalyticsData = data; }
    void SetAutoReportAnalyticsData(bool on) { _autoReportAnalyticsData = on; }

private:
    void Report(const char* eventName, std::int64_t balanceAfter, std::int64_t amount, std::int64_t before,
                std::string_view source) const;

    const AdditionalAnalyticsData* _additionalAnalyticsData = nullptr;
    bool _autoReportAnalyticsData;
    std::string _image;
    std::string _localizationKey;
};
