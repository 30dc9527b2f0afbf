#pragma once

#include "engine/Component.hpp"

namespace Kestrion::Tallyworks::Analytics {
class AnalyticsBridge;
}

namespace Kestrion::Tallyworks {

// Takes the player's new best scores to the leaderboard.
// To be completed: this form has no leaderboard client yet and only passes the report on
// to analytics; the sign-in check and the score submission join with the leaderboard.
class LeaderboardBridge : public engine::Component {
public:
    explicit LeaderboardBridge(Analytics::AnalyticsBridge* analyticsBridge = nullptr)
        : _analyticsBridge(analyticsBridge) {}

    virtual void ReportScore();

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    Analytics::AnalyticsBridge* _analyticsBridge;
};

} // namespace Kestrion::Tallyworks
