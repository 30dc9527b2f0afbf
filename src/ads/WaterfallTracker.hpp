#pragma once

#include "platform/AdsService.hpp"
#include "platform/HttpClient.hpp"

#include <chrono>
#include <string>
#include <string_view>

// Tells the game's back end how the mediation's networks answered each load. The body
// carries the advertising id, so it is a private request, and the reply is not read.
class WaterfallTracker {
public:
    static constexpr std::string_view kPath = "waterfall-tracking";
    static constexpr std::chrono::milliseconds kTimeout{10000};

    struct Wiring {
        // None, or an empty address: nothing is sent.
        platform::IHttpClient* http = nullptr;
        std::string backendUrl;
        std::string applicationId;
        std::string advertisingId;
    };

    explicit WaterfallTracker(Wiring wiring);

    // One POST per load; the entries of one load share its call number (1 for the run's
    // first load).
    void Track(const platform::AdLoadResult& result);

private:
    Wiring _wiring;
    // Tells the loads of one run of the app apart from those of others.
    std::string _lifecycleId;
    int _callNumber = 0;
    platform::HttpRequestGroup _requests;
};
