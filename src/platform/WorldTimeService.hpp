#pragma once

#include "platform/HttpClient.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class IWorldTimeService {
public:
    // Seconds since 1970-01-01 00:00 UTC, fraction kept; none when the time is unknown.
    using Callback = std::function<void(std::optional<double> unixSeconds)>;

    virtual ~IWorldTimeService() = default;

    // The callback runs later on the main thread.
    virtual void FetchUtcNow(Callback done) = 0;
};

struct WorldTimeSettings {
    // Answers GET with a JSON object; empty means offline.
    std::string address;
    std::chrono::milliseconds timeout{5000};
};

// Reads, from a JSON object reply, the first of these members that parses: "utc_datetime"
// or "datetime" (ISO 8601; a text without zone is UTC), then "unixtime" (a number of
// seconds). No such member, a reply that is not an object, a non-2xx status or no reply
// give none.
class WorldTimeService final : public IWorldTimeService {
public:
    WorldTimeService(WorldTimeSettings settings, IHttpClient& http, PostToMain postToMain);

    static std::optional<double> ParseReply(std::string_view body);

    void FetchUtcNow(Callback done) override;

private:
    WorldTimeSettings _settings;
    IHttpClient& _http;
    PostToMain _postToMain;
    HttpRequestGroup _requests;
};

// Answers at once with the time the test set (none by default).
class FakeWorldTimeService final : public IWorldTimeService {
public:
    void SetUtcNow(std::optional<double> unixSeconds) { _now = unixSeconds; }
    void FetchUtcNow(Callback done) override { done(_now); }

private:
    std::optional<double> _now;
};

} // namespace platform
