#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "platform/AdsService.hpp"

#include <optional>
#include <string>

// One ad unit as designer data names it: the mediation's unit id and whether it is a
// high-priority (high-price) unit.
struct AdUnitSettings {
    std::string id;
    bool is_high_cpm = false;
};
TALLYWORKS_JSON_RECORD_DECLARE(AdUnitSettings)

// A unit as a handler runs it.
struct AdUnit {
    AdUnitSettings adUnit;
    bool loading = false;
    // Failed loads in a row; a successful load clears it.
    int loadAttempts = 0;
    // The ad ready to show, until a show uses it up.
    std::optional<platform::AdLoadResult> loadedAd{};
    // Identifies the unit's current load in analytics.
    std::string requestGuid{};
    double lastLoadCallTime = 0.0;
    // Banners only: the unit is on screen.
    bool showing = false;

    bool IsLoaded() const { return loadedAd.has_value(); }
};
