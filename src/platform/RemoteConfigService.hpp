#pragma once

#include "platform/HttpClient.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LastFetchStatus { Success, Failure, Pending, NoFetchYet };
// Invalid: a source that is not a flat JSON object. Throttled: the HTTP source answered
// 429. Error: the HTTP source could not be reached or answered another non-2xx status.
enum class FetchFailureReason { Invalid, Throttled, Error };

std::string_view ToString(LastFetchStatus status);
std::string_view ToString(FetchFailureReason reason);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    // Set while the last completed fetch failed.
    std::optional<FetchFailureReason> lastFetchFailureReason;
};

// Remote configuration: values by key, fetched in the background and made visible by
// Activate. Callbacks run on the main thread, never inside the call that asked for them.
class IRemoteConfigService {
public:
    using FetchCallback = std::function<void(bool succeeded)>;
    using ActivateCallback = std::function<void(bool activated)>;

    virtual ~IRemoteConfigService() = default;

    // Values fetched successfully less than `cacheAge` ago are served again without a
    // fetch. A fetch asked for while one is in flight waits for that one's result.
    virtual void Fetch(std::chrono::seconds cacheAge, FetchCallback callback) = 0;
    // Makes the last fetched values visible; `activated` is false when there was nothing
    // new to activate.
    virtual void Activate(ActivateCallback callback) = 0;
    virtual ConfigInfo Info() const = 0;

    // The active value, else the default, else "".
    virtual std::string GetString(std::string_view key) const = 0;
    // Conversions of GetString. Text that does not read as the type gives 0 (and false):
    // integers in invariant decimal form only ("1.5" is 0); doubles in fixed or exponent
    // form; flags are true for "1", "true", "t", "yes", "y" and "on" in any case, with
    // surrounding white space, and false for anything else.
    std::int64_t GetInt64(std::string_view key) const;
    double GetDouble(std::string_view key) const;
    bool GetBool(std::string_view key) const;
};

struct RemoteConfigSettings {
    // The designer defaults (the game ships them as data/remote_config_defaults.json).
    std::filesystem::path defaultsFile;
    // The local override, normally DATA/remote_config.json; missing means no override.
    std::filesystem::path overrideFile;
    // An address answering GET with a flat JSON object; empty switches the source off.
    std::string address;
    std::chrono::milliseconds timeout{10000};
};

// Layers, each key taken from the highest one that has it: the HTTP source, the override
// file, the defaults. The defaults are visible from the start; the other two are read by
// Fetch and become visible at Activate. Every file and reply is a flat JSON object of
// key to value; values that are not strings are kept as their compact JSON text (so a
// record may be given as a nested object) and null members are left out. A source that
// does not parse fails the fetch and changes no value.
class LocalRemoteConfigService final : public IRemoteConfigService {
public:
    static constexpr std::string_view kOverrideFileName = "remote_config.json";

    LocalRemoteConfigService(RemoteConfigSettings settings, IHttpClient& http, PostToMain postToMain);

    void Fetch(std::chrono::seconds cacheAge, FetchCallback callback) override;
    void Activate(ActivateCallback callback) override;
    ConfigInfo Info() const override { return _info; }
    std::string GetString(std::string_view key) const override;

private:
    using Values = std::map<std::string, std::string, std::less<>>;

    void Succeed(Values fetched);
    void Fail(FetchFailureReason reason);
    void Settle(bool succeeded);

    RemoteConfigSettings _settings;
    IHttpClient& _http;
    PostToMain _postToMain;
    Values _defaults;
    Values _fetched;
    Values _active;
    bool _fetchedNotActive = false;
    ConfigInfo _info;
    std::optional<std::chrono::steady_clock::time_point> _lastSuccess;
    std::vector<FetchCallback> _waiting;
    HttpRequestGroup _requests;
};

// Values set by the test are visible at once; Fetch and Activate answer at once with the
// results the test chose.
class FakeRemoteConfigService final : public IRemoteConfigService {
public:
    void SetValue(std::string key, std::string value) { _values[std::move(key)] = std::move(value); }
    void SetFetchResult(bool succeeded, std::optional<FetchFailureReason> reason = std::nullopt) {
        _fetchSucceeds = succeeded;
        _failureReason = reason;
    }
    void SetActivateResult(bool activated) { _activates = activated; }
    int FetchCount() const { return _fetchCount; }

    void Fetch(std::chrono::seconds cacheAge, FetchCallback callback) override;
    void Activate(ActivateCallback callback) override { callback(_activates); }
    ConfigInfo Info() const override { return _info; }
    std::string GetString(std::string_view key) const override;

private:
    std::map<std::string, std::string, std::less<>> _values;
    bool _fetchSucceeds = true;
    std::optional<FetchFailureReason> _failureReason;
    bool _activates = true;
    int _fetchCount = 0;
    ConfigInfo _info;
};

} // namespace platform
