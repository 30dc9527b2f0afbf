#pragma once

#include "platform/AnalyticsRecordFile.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

struct AnalyticsUserProperty {
    std::string name;
    std::optional<std::string> value; // none clears the property
};

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;

    virtual void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) = 0;
    virtual void SetUserProperty(std::string name, std::optional<std::string> value) = 0;
};

// Keeps every call in memory, in order, and appends it to a JSON-lines file (normally
// DATA/analytics.jsonl). Lines, members in this order:
//   {"kind":"event","time":T,"name":N,"parameters":{P:V,...}}   (V a string, integer or
//                                      floating number as the parameter's type; parameters
//                                      in the order given, a repeated name keeps the last value)
//   {"kind":"user_property","time":T,"name":N,"value":V}        (V a string, or null when cleared)
// Constructed without a file it is the in-memory sink for tests.
class LocalAnalyticsService final : public IAnalyticsService {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit LocalAnalyticsService(std::filesystem::path file = {}) : _file(std::move(file)) {}

    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string name, std::optional<std::string> value) override;

    const std::vector<AnalyticsEvent>& Events() const { return _events; }
    const std::vector<AnalyticsUserProperty>& UserProperties() const { return _userProperties; }

private:
    AnalyticsRecordFile _file;
    std::vector<AnalyticsEvent> _events;
    std::vector<AnalyticsUserProperty> _userProperties;
};

} // namespace platform
