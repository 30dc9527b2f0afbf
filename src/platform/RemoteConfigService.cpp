/*
 * Serves configuration values as text from two layers: active values first, then the defaults read
 * at construction. Fetch combines the override file with an optional HTTP reply and parks the
 * result in _fetched; readers see it only after Activate copies it into _active. Calls to Fetch
 * made while a request is running share its outcome, and callbacks are handed to _postToMain. The
 * typed getters parse whatever GetString returns, so they work the same for the fake service,
 * which answers at once from preset values.
 */
#include "platform/RemoteConfigService.hpp"

#include "platform/InvariantFormat.hpp"
#include "platform/Json.hpp"
#include "platform/PlatformLog.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {

using Values = std::map<std::string, std::string, std::less<>>;

// Strings are stored without quotes, nulls are dropped, and other values, nested ones included,
// are stored as JSON text. {"a":"x","b":null} yields only a, so b falls through to the next layer.
std::optional<Values> ParseFlatObject(std::string_view text) {
    const auto json = ParseJson(text);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : json->items()) {
        if (value.is_string()) {
            values[key] = value.get<std::string>();
        } else if (!value.is_null()) {
            values[key] = DumpCompact(value);
        }
    }
    return values;
}

// Nothing when the file is missing; a failure when it exists but does not read as a
// flat object.
std::optional<std::optional<Values>> ReadValuesFile(const std::filesystem::path& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The result is wrapped, not passed through: a malformed file gives an outer optional that is
    // set and an inner one that is empty.
    return ParseFlatObject(text.str());
}

} // namespace

// Without a default label a compiler can warn about an enumerator that has no name here; the last
// return serves values outside the enumeration.
std::string_view ToString(LastFetchStatus status) {
    switch (status) {
    case LastFetchStatus::Success:
        return "Success";
    case LastFetchStatus::Failure:
        return "Failure";
    case LastFetchStatus::Pending:
        return "Pending";
    case LastFetchStatus::NoFetchYet:
        return "NoFetchYet";
    }
    return "Unknown";
}

std::string_view ToString(FetchFailureReason reason) {
    switch (reason) {
    case FetchFailureReason::Invalid:
        return "Invalid";
    case FetchFailureReason::Throttled:
        return "Throttled";
    case FetchFailureReason::Error:
        return "Error";
    }
    return "Unknown";
}

// Text that does not parse reads as 0, so a caller cannot tell it from a stored 0.
std::int64_t IRemoteConfigService::GetInt64(std::string_view key) const {
    return ParseInt64(GetString(key)).value_or(0);
}

double IRemoteConfigService::GetDouble(std::string_view key) const {
    return ParseDouble(GetString(key)).value_or(0.0);
}

// " Yes " is trimmed and lowered to "yes" and reads as true. Text outside the list, such as "2" or
// an empty string, is false.
bool IRemoteConfigService::GetBool(std::string_view key) const {
    // The copy is made while the temporary from GetString still lives; keeping just the trimmed
    // view would leave it dangling.
    std::string text(TrimWhiteSpace(GetString(key)));
    // Taken as unsigned char because tolower is undefined for negative values, which plain char
    // can give for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::array<std::string_view, 6> kTrue = {"1", "true", "t", "yes", "y", "on"};
    return std::find(kTrue.begin(), kTrue.end(), text) != kTrue.end();
}

LocalRemoteConfigService::LocalRemoteConfigService(RemoteConfigSettings settings, IHttpClient& http,
                                                   PostToMain postToMain)
    : _settings(std::move(settings)), _http(http), _postToMain(std::move(postToMain)) {
    const auto defaults = ReadValuesFile(_settings.defaultsFile);
    if (!defaults) {
        Log(LogLevel::Warning, "remote config: no defaults file at " + _settings.defaultsFile.string());
    } else if (!*defaults) {
        Log(LogLevel::Error,
            "remote config: defaults file is not a flat JSON object: " + _settings.defaultsFile.string());
    } else {
        _defaults = std::move(**defaults);
    }
}

void LocalRemoteConfigService::Fetch(std::chrono::seconds cacheAge, FetchCallback callback) {
    // Queued before the state is tested, so a call that arrives during a request is answered when
    // that request settles.
    _waiting.push_back(std::move(callback));
    if (_info.lastFetchStatus == LastFetchStatus::Pending) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // Only a success starts the cache period. A cacheAge of 0 never matches, which forces a new
    // fetch. The steady clock keeps changes of the system time out of the comparison.
    if (_lastSuccess && now - *_lastSuccess < cacheAge) {
        _info = {LastFetchStatus::Success, std::nullopt};
        Settle(true);
        return;
    }
    _info.lastFetchStatus = LastFetchStatus::Pending;

    // A missing override file becomes an empty set and the fetch goes on; only a malformed one
    // leaves `overrides` empty and fails.
    auto overrides = ReadValuesFile(_settings.overrideFile).value_or(Values{});
    if (!overrides) {
        Log(LogLevel::Error,
            "remote config: override file is not a flat JSON object: " + _settings.overrideFile.string());
        Fail(FetchFailureReason::Invalid);
        return;
    }
    // Without an address the overrides alone are the fetched result.
    if (_settings.address.empty()) {
        Succeed(std::move(*overrides));
        return;
    }
    auto request = HttpRequest::Get(_settings.address);
    request.timeout = _settings.timeout;
    _requests.Add(_http.Send(std::move(request),
                             [this, overrides = std::move(*overrides)](const HttpResponse& reply) mutable {
                                 // 429 means too many requests and is tested first, as the general
                                 // failure branch would otherwise report it as Error.
                                 if (reply.statusCode == 429) {
                                     Fail(FetchFailureReason::Throttled);
                                 } else if (!reply.Succeeded()) {
                                     Fail(FetchFailureReason::Error);
                                 } else if (auto remote = ParseFlatObject(reply.body)) {
                                     remote->merge(overrides); // keeps the remote value where both have a key
                                     Succeed(std::move(*remote));
                                 } else {
                                     Log(LogLevel::Error, "remote config: reply is not a flat JSON object");
                                     Fail(FetchFailureReason::Invalid);
                                 }
                             }));
}

// Replaces the earlier fetched set as a whole, so keys missing from the new one disappear. Readers
// notice nothing until Activate.
void LocalRemoteConfigService::Succeed(Values fetched) {
    _fetched = std::move(fetched);
    _fetchedNotActive = true;
    _lastSuccess = std::chrono::steady_clock::now();
    _info = {LastFetchStatus::Success, std::nullopt};
    Settle(true);
}

// Leaves the fetched and active values and the time of the last success as they were.
void LocalRemoteConfigService::Fail(FetchFailureReason reason) {
    _info = {LastFetchStatus::Failure, reason};
    Settle(false);
}

void LocalRemoteConfigService::Settle(bool succeeded) {
    // The exchange empties the list before any callback runs, so each is called for one outcome
    // only, and a Fetch made from inside a callback joins a new list.
    _postToMain([callbacks = std::exchange(_waiting, {}), succeeded] {
        for (const auto& callback : callbacks) {
            if (callback) {
                callback(succeeded);
            }
        }
    });
}

// Reports true once per successful fetch: the flag is cleared here, so a second call without a new
// fetch gives false and changes nothing.
void LocalRemoteConfigService::Activate(ActivateCallback callback) {
    const bool activated = std::exchange(_fetchedNotActive, false);
    if (activated) {
        _active = _fetched;
    }
    _postToMain([callback = std::move(callback), activated] {
        if (callback) {
            callback(activated);
        }
    });
}

// An active value hides the default even when it is empty text. A key in neither layer also gives
// empty text.
std::string LocalRemoteConfigService::GetString(std::string_view key) const {
    if (const auto found = _active.find(key); found != _active.end()) {
        return found->second;
    }
    if (const auto found = _defaults.find(key); found != _defaults.end()) {
        return found->second;
    }
    return {};
}

// Ignores the cache age and calls back before returning, without posting. The callback is not
// tested, so callers must pass one that is set.
void FakeRemoteConfigService::Fetch(std::chrono::seconds, FetchCallback callback) {
    ++_fetchCount;
    _info = {_fetchSucceeds ? LastFetchStatus::Success : LastFetchStatus::Failure,
             _fetchSucceeds ? std::nullopt : _failureReason};
    callback(_fetchSucceeds);
}

std::string FakeRemoteConfigService::GetString(std::string_view key) const {
    const auto found = _values.find(key);
    return found == _values.end() ? std::string() : found->second;
}

} // namespace platform
