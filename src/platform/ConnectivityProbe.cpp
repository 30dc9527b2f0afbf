#include "platform/ConnectivityProbe.hpp"

namespace platform {

ConnectivityProbe::ConnectivityProbe(ConnectivityProbeSettings settings, IHttpClient& http,
                                     PostToMain postToMain)
    : _settings(std::move(settings)), _http(http), _postToMain(std::move(postToMain)) {}

void ConnectivityProbe::Probe(std::function<void(bool reachable)> done) {
    if (_settings.address.empty()) {
        _postToMain([done = std::move(done)] { done(false); });
        return;
    }
    auto request = HttpRequest::Get(_settings.address);
    request.timeout = _settings.timeout;
    _requests.Add(_http.Send(std::move(request), [done = std::move(done)](const HttpResponse& reply) {
        done(reply.Succeeded());
    }));
}

} // namespace platform
