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
    // What the platform says at once, without a request: false when there is no network
    // to try (no connection up), so that probing would only wait for its time-outs.
    virtual bool NetworkReachable() const { return true; }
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
    // No probe address, or no network interface up but the loopback one.
    bool NetworkReachable() const override;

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
    void SetNetworkReachable(bool reachable) { _networkReachable = reachable; }
    void Probe(std::function<void(bool reachable)> done) override { done(_reachable); }
    bool NetworkReachable() const override { return _networkReachable; }

private:
    bool _reachable = true;
    bool _networkReachable = true;
};

} // namespace platform
