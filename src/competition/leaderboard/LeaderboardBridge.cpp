/*
 * Forwards a score report to the analytics bridge, or does nothing when none was given.
 */
#include "competition/leaderboard/LeaderboardBridge.hpp"

#include "analytics/AnalyticsBridge.hpp"

namespace Kestrion::Tallyworks {

void LeaderboardBridge::ReportScore() {
    if (_analyticsBridge != nullptr) {
        _analyticsBridge->ReportScore();
    }
}

} // namespace Kestrion::Tallyworks
