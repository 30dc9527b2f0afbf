/*
 * Turns the JSON resource behind the bridge's settings into a checked record. Load fetches the
 * text and hands it to FromJson, which parses it first and validates it second. Each failing step
 * logs its own error and returns an empty optional, so a caller gets either a record that passed
 * the checks or nothing at all.
 */
#include "analytics/AnalyticsBridgeDefaults.hpp"

#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/serializers/JsonRecord.hpp"

namespace Kestrion::Tallyworks::Analytics {

std::optional<AnalyticsBridgeDefaults> AnalyticsBridgeDefaults::FromJson(std::string_view text) {
    std::optional<AnalyticsBridgeDefaults> defaults = JsonRecordDetail::Read<AnalyticsBridgeDefaults>(text);
    if (!defaults) {
        AnalyticsLogger::Error(std::string(kResourceName) + " is unreadable", {"AnalyticsBridgeDefaults"});
        return std::nullopt;
    }
    // Only a strictly larger left neighbour is refused, so equal thresholds pass: 5, 5, 9 is
    // accepted and 9, 5, 12 is rejected. The level list is not checked here, so an empty one gets
    // through.
    if (defaults->firebaseBlockUnlockedLevelsKey.empty() || defaults->blockUnlockedAdjustIdsKey.empty() ||
        defaults->zentrixReportBlockUnlockedSmall > defaults->zentrixReportBlockUnlockedMedium ||
        defaults->zentrixReportBlockUnlockedMedium > defaults->zentrixReportBlockUnlockedLarge) {
        AnalyticsLogger::Error(std::string(kResourceName) + " has an empty key or unordered thresholds",
                               {"AnalyticsBridgeDefaults"});
        return std::nullopt;
    }
    return defaults;
}

std::optional<AnalyticsBridgeDefaults> AnalyticsBridgeDefaults::Load(const engine::Resources& resources) {
    const std::optional<std::string> text = resources.LoadText(kResourceName);
    if (!text) {
        AnalyticsLogger::Error(std::string(kResourceName) + " is missing", {"AnalyticsBridgeDefaults"});
        return std::nullopt;
    }
    return FromJson(*text);
}

TALLYWORKS_JSON_RECORD_DEFINE(AnalyticsBridgeDefaults, zentrixReportBlockUnlockedSmall,
                              zentrixReportBlockUnlockedMedium, zentrixReportBlockUnlockedLarge,
                              firebaseBlockUnlockedLevelsKey, firebaseBlockUnlockedLevels,
                              blockUnlockedAdjustIdsKey)

} // namespace Kestrion::Tallyworks::Analytics
