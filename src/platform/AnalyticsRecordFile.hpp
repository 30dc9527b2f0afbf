#pragma once

#include "platform/JsonFwd.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace platform {

// Appends one compact JSON object per line to a file, flushing each line so that a
// crash loses nothing written before it. Shared by the analytics, crash-reporting and
// attribution sinks. An empty path writes nothing.
class AnalyticsRecordFile {
public:
    explicit AnalyticsRecordFile(std::filesystem::path path);

    // A record starting with "kind" and "time" (UTC, round-trip form); the caller adds
    // the rest in the record's documented order.
    static OrderedJson NewRecord(std::string_view kind);

    void Append(const OrderedJson& record);

private:
    std::filesystem::path _path;
    std::ofstream _out;
    bool _failureLogged = false;
};

} // namespace platform
