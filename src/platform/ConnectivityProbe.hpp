#pragma once

#include "platform/HttpClient.hpp"

#include <chrono>
#include <functional>
#include <string>

namespace platform {

class IConnectivityProbe {
public:
    virtual ~IConnectivityProbe() = default;

    // One attempt; the callback runs later on the main thread with whether it worked.
    virtual void Probe(std::function<void(bool reachable)> done) = 0;
};

struct ConnectivityProbeSettings {
    // A page answering GET with a 2xx status; empty means offline.
    std::string address;
    std::chrono::milliseconds timeout{3000};
};

// Reachable means a complete reply with a 2xx status; any error, error status or
// time-out is unreachable. Probes may overlap; each answers on its own.
class ConnectivityProbe final : public IConnectivityProbe {
public:
    ConnectivityProbe(ConnectivityProbeSettings settings, IHttpClient& http, PostToMain postToMain);

    void Probe(std::function<void(bool reachable)> done) override;

private:
    ConnectivityProbeSettings _settings;
    IHttpClient& _http;
    PostToMain _postToMain;
    HttpRequestGroup _requests;
};

// Answers at once with what the test set (reachable by default).
class FakeConnectivityProbe final : public IConnectivityProbe {
public:
    void SetReachable(bool reachable) { _reachable = reachable; }
    void Probe(std::function<void(bool reachable)> done) override { done(_reachable); }

private:
    bool _reachable = true;
};

} // namespace platform
