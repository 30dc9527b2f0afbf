/*
 * Turns one ad load result into a JSON body and posts it. Track first settles whether it can send
 * at all, then numbers the load, flattens its waterfall into one array and hands the request to
 * the HTTP client. The lifecycle id is made once in the constructor, so every body from one
 * tracker carries the same one.
 */
#include "ads/WaterfallTracker.hpp"

#include "framework/services/ServicesSettings.hpp"
#include "platform/Guid.hpp"
#include "platform/Json.hpp"

WaterfallTracker::WaterfallTracker(Wiring wiring)
    : _wiring(std::move(wiring)), _lifecycleId(platform::NewGuid()) {}

void WaterfallTracker::Track(const platform::AdLoadResult& result) {
    const std::string url = JoinUrl(_wiring.backendUrl, std::string(kPath));
    if (_wiring.http == nullptr || url.empty()) {
        return;
    }
    // Raised only after the checks above, so loads that cannot be sent leave no gap in the
    // numbering. A load with an empty waterfall still takes a number and posts an empty array.
    ++_callNumber;
    auto entries = platform::OrderedJson::array();
    for (const platform::AdWaterfallEntry& entry : result.waterfall) {
        entries.push_back({{"call_number", _callNumber},
                           {"network", entry.network},
                           {"placement_id", entry.placementId},
                           {"latency", entry.latencyMs},
                           {"filled", entry.filled}});
    }
    const platform::OrderedJson body = {{"app", _wiring.applicationId},
                                        {"idfa", _wiring.advertisingId},
                                        {"lifecycle_id", _lifecycleId},
                                        {"waterfall_data", std::move(entries)}};
    platform::HttpRequest request = platform::HttpRequest::PostJson(url, platform::DumpCompact(body));
    request.headers.emplace_back("Content-Type", "application/json");
    request.timeout = kTimeout;
    request.isPrivate = true;
    _requests.Add(_wiring.http->Send(std::move(request), [](const platform::HttpResponse&) {}));
}
