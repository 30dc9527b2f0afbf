#pragma once

#include "platform/PostToMain.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The store's in-app review: a request for a review flow, then its launch.
class IStoreReview {
public:
    virtual ~IStoreReview() = default;

    // False when no request could be made. Otherwise `done` runs later on the main
    // thread, with whether the request failed.
    virtual bool RequestReviewFlow(std::function<void(bool failed)> done) = 0;
    // After a request that did not fail.
    virtual void LaunchReviewFlow() = 0;
};

// A desktop store has no review sheet inside the app: the flow is the store's review page
// in the browser. Without a review address no request can be made.
class DesktopStoreReview final : public IStoreReview {
public:
    DesktopStoreReview(std::string reviewUrl, std::function<bool(std::string_view url)> openUrl,
                       PostToMain postToMain)
        : _reviewUrl(std::move(reviewUrl)), _openUrl(std::move(openUrl)), _postToMain(std::move(postToMain)) {
    }

    bool RequestReviewFlow(std::function<void(bool failed)> done) override {
        if (_reviewUrl.empty() || !_openUrl) {
            return false;
        }
        _postToMain([done = std::move(done)] { done(false); });
        return true;
    }
    void LaunchReviewFlow() override { _openUrl(_reviewUrl); }

private:
    std::string _reviewUrl;
    std::function<bool(std::string_view url)> _openUrl;
    PostToMain _postToMain;
};

} // namespace platform
