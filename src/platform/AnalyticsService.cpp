/*
 * Records events and user properties twice: as a line in the record file, then as an entry in a
 * list in memory. The JSON record copies the arguments, so it must be built before they are moved
 * into the list.
 */
#include "platform/AnalyticsService.hpp"

#include "platform/Json.hpp"
namespace platform {

void LocalAnalyticsService::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    auto record = AnalyticsRecordFile::NewRecord("event");
    record["name"] = name;
    // This reference points into the record's member storage, so add no further member to the
    // record while it is in use.
    auto& values = record["parameters"] = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters) {
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    }
    _file.Append(record);
    _events.push_back({std::move(name), std::move(parameters)});
}

void LocalAnalyticsService::SetUserProperty(std::string name, std::optional<std::string> value) {
    auto record = AnalyticsRecordFile::NewRecord("user_property");
    record["name"] = name;
    record["value"] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
    _file.Append(record);
    _userProperties.push_back({std::move(name), std::move(value)});
}

} // namespace platform
