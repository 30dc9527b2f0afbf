#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Kestrion::Tallyworks::Analytics {

// The designers' values for the bridge's own variables: the partner's unlock thresholds
// (powers of two) and the remote keys and default of the unlocks logged as analytics events.
struct AnalyticsBridgeDefaults {
    static constexpr std::string_view kResourceName = "analytics/AnalyticsBridge";

    int zentrixReportBlockUnlockedSmall = 0;
    int zentrixReportBlockUnlockedMedium = 0;
    int zentrixReportBlockUnlockedLarge = 0;
    std::string firebaseBlockUnlockedLevelsKey;
    std::vector<int> firebaseBlockUnlockedLevels;
    std::string blockUnlockedAdjustIdsKey;

    // Nothing, after logging an error, when the file is missing or unreadable, a key is
    // empty or the thresholds are not in rising order.
    static std::optional<AnalyticsBridgeDefaults> FromJson(std::string_view text);
    static std::optional<AnalyticsBridgeDefaults> Load(const engine::Resources& resources);
};
TALLYWORKS_JSON_RECORD_DECLARE(AnalyticsBridgeDefaults)

} // namespace Kestrion::Tallyworks::Analytics
