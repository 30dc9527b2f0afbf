/*
 * Answers whether the network can be reached in two ways: Probe sends a GET and reports later
 * through a callback, while NetworkReachable inspects the local interfaces at once. An empty
 * address makes both answer false without touching the network.
 */
#include "platform/ConnectivityProbe.hpp"

#include <ifaddrs.h>
#include <net/if.h>

namespace platform {

ConnectivityProbe::ConnectivityProbe(ConnectivityProbeSettings settings, IHttpClient& http,
                                     PostToMain postToMain)
    : _settings(std::move(settings)), _http(http), _postToMain(std::move(postToMain)) {}

void ConnectivityProbe::Probe(std::function<void(bool reachable)> done) {
    if (_settings.address.empty()) {
        // Posted rather than called directly, so that the callback does not run inside Probe even
        // when the answer is already known.
        _postToMain([done = std::move(done)] { done(false); });
        return;
    }
    auto request = HttpRequest::Get(_settings.address);
    request.timeout = _settings.timeout;
    _requests.Add(_http.Send(std::move(request), [done = std::move(done)](const HttpResponse& reply) {
        done(reply.Succeeded());
    }));
}

bool ConnectivityProbe::NetworkReachable() const {
    if (_settings.address.empty()) {
        return false;
    }
    ifaddrs* interfaces = nullptr;
    // Without the list the platform cannot tell: the probe decides.
    if (getifaddrs(&interfaces) != 0) {
        return true;
    }
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !up; entry = entry->ifa_next) {
        const unsigned flags = entry->ifa_flags;
        // An interface counts when it has an address, is up and running, and is not loopback. The
        // first match ends the loop.
        up = entry->ifa_addr != nullptr && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
             (flags & IFF_LOOPBACK) == 0;
    }
    // getifaddrs allocates the list, so it is freed once the loop is done with its entries.
    freeifaddrs(interfaces);
    return up;
}

} // namespace platform
