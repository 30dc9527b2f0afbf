/*
 * Turns JSON records into lines of an append-mode file. The stream is opened once in the
 * constructor and stays open; a caller takes a stamped record from NewRecord, adds its own members
 * and hands it to Append.
 */
#include "platform/AnalyticsRecordFile.hpp"

#include "platform/DateTime.hpp"
#include "platform/DateTimeFormat.hpp"
#include "platform/Json.hpp"
#include "platform/PlatformLog.hpp"

#include <system_error>

namespace platform {

AnalyticsRecordFile::AnalyticsRecordFile(std::filesystem::path path) : _path(std::move(path)) {
    if (_path.empty()) {
        return;
    }
    // The error code keeps a failed directory creation from throwing; the open below then fails
    // too, and Append reports it.
    std::error_code error;
    if (_path.has_parent_path()) {
        std::filesystem::create_directories(_path.parent_path(), error);
    }
    _out.open(_path, std::ios::binary | std::ios::app);
}

nlohmann::ordered_json AnalyticsRecordFile::NewRecord(std::string_view kind) {
    nlohmann::ordered_json record;
    record["kind"] = kind;
    record["time"] = FormatRoundTrip(DateTime::UtcNow());
    return record;
}

void AnalyticsRecordFile::Append(const nlohmann::ordered_json& record) {
    if (_path.empty()) {
        return;
    }
    _out << DumpCompact(record) << '\n';
    _out.flush();
    // Nothing clears the stream's failed state, so the flag limits the log to one error per
    // object.
    if (!_out && !_failureLogged) {
        _failureLogged = true;
        Log(LogLevel::Error, "cannot write records to " + _path.string());
    }
}

} // namespace platform
