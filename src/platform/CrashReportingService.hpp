#pragma once

#include "platform/AnalyticsRecordFile.hpp"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CrashException {
    std::string type;
    std::string message;
    std::string stack;
};

class ICrashReportingService {
public:
    virtual ~ICrashReportingService() = default;

    virtual void Log(std::string message) = 0;
    virtual void RecordException(CrashException exception) = 0;
    virtual void SetCustomKey(std::string key, std::string value) = 0;
    virtual void SetUserId(std::string userId) = 0;
};

// Keeps every call in memory and appends it to a JSON-lines file (normally
// DATA/crash_reports.jsonl). Lines, members in this order:
//   {"kind":"log","time":T,"message":M}
//   {"kind":"exception","time":T,"type":E,"message":M,"stack":S,"user_id":U,"custom_keys":{K:V,...}}
//                     (the user id and keys current when it was recorded, keys sorted by name)
//   {"kind":"custom_key","time":T,"key":K,"value":V}
//   {"kind":"user_id","time":T,"user_id":U}
// Constructed without a file it is the in-memory sink for tests.
class LocalCrashReportingService final : public ICrashReportingService {
public:
    static constexpr std::string_view kFileName = "crash_reports.jsonl";

    explicit LocalCrashReportingService(std::filesystem::path file = {}) : _file(std::move(file)) {}

    void Log(std::string message) override;
    void RecordException(CrashException exception) override;
    void SetCustomKey(std::string key, std::string value) override;
    void SetUserId(std::string userId) override;

    const std::vector<std::string>& LogLines() const { return _logLines; }
    const std::vector<CrashException>& Exceptions() const { return _exceptions; }
    const std::map<std::string, std::string>& CustomKeys() const { return _customKeys; }
    const std::string& UserId() const { return _userId; }

private:
    AnalyticsRecordFile _file;
    std::vector<std::string> _logLines;
    std::vector<CrashException> _exceptions;
    std::map<std::string, std::string> _customKeys;
    std::string _userId;
};

} // namespace platform
