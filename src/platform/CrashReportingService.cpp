/*
 * Writes log lines, exceptions, custom keys and the user id to the record file and mirrors them in
 * memory. The stored user id and keys are also state for later calls: RecordException copies their
 * current values into its record, so they must be set before the exception they should describe.
 */
#include "platform/CrashReportingService.hpp"

#include "platform/Json.hpp"
namespace platform {

void LocalCrashReportingService::Log(std::string message) {
    auto record = AnalyticsRecordFile::NewRecord("log");
    record["message"] = message;
    _file.Append(record);
    _logLines.push_back(std::move(message));
}

void LocalCrashReportingService::RecordException(CrashException exception) {
    auto record = AnalyticsRecordFile::NewRecord("exception");
    record["type"] = exception.type;
    record["message"] = exception.message;
    record["stack"] = exception.stack;
    record["user_id"] = _userId;
    // Creates the object even when no keys are set, so the member is then {} rather than missing.
    auto& keys = record["custom_keys"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _customKeys) {
        keys[key] = value;
    }
    _file.Append(record);
    _exceptions.push_back(std::move(exception));
}

void LocalCrashReportingService::SetCustomKey(std::string key, std::string value) {
    auto record = AnalyticsRecordFile::NewRecord("custom_key");
    record["key"] = key;
    record["value"] = value;
    _file.Append(record);
    // Setting a key again replaces its value here, while the file keeps a line for both calls.
    _customKeys[std::move(key)] = std::move(value);
}

void LocalCrashReportingService::SetUserId(std::string userId) {
    auto record = AnalyticsRecordFile::NewRecord("user_id");
    record["user_id"] = userId;
    _file.Append(record);
    // Exceptions recorded earlier keep the id they were written with.
    _userId = std::move(userId);
}

} // namespace platform
