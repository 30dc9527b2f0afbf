/*
 * Fetches the current UTC time over HTTP and turns the JSON reply into Unix seconds. FetchUtcNow
 * sends the request and passes the body of a successful reply through ParseReply; a reply that
 * failed or holds no usable time reaches the callback as an empty optional.
 */
#include "platform/WorldTimeService.hpp"

#include "platform/DateTime.hpp"
#include "platform/DateTimeFormat.hpp"
#include "platform/Json.hpp"

namespace platform {

WorldTimeService::WorldTimeService(WorldTimeSettings settings, IHttpClient& http, PostToMain postToMain)
    : _settings(std::move(settings)), _http(http), _postToMain(std::move(postToMain)) {}

std::optional<double> WorldTimeService::ParseReply(std::string_view body) {
    const auto reply = ParseJson(body);
    if (!reply || !reply->is_object()) {
        return std::nullopt;
    }
    // A member whose text does not parse falls through to the next one; "1970-01-01T00:01:30.5Z"
    // gives 90.5.
    for (const char* member : {"utc_datetime", "datetime"}) {
        const auto text = ReadString(*reply, member);
        if (const auto parsed = ParseIso8601(text, DateTimeStyles::AdjustToUniversal)) {
            return (*parsed - DateTime::UnixEpoch).TotalSeconds();
        }
    }
    if (const auto found = reply->find("unixtime"); found != reply->end() && found->is_number()) {
        return found->get<double>();
    }
    return std::nullopt;
}

void WorldTimeService::FetchUtcNow(Callback done) {
    if (_settings.address.empty()) {
        // Posted rather than called here, so that the offline answer also comes later and not
        // inside this call.
        _postToMain([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    auto request = HttpRequest::Get(_settings.address);
    request.timeout = _settings.timeout;
    _requests.Add(_http.Send(std::move(request), [done = std::move(done)](const HttpResponse& reply) {
        done(reply.Succeeded() ? ParseReply(reply.body) : std::nullopt);
    }));
}

} // namespace platform
