#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

#include <string>
#include <string_view>
#include <vector>

// The remote-configured message of the in-game alert: its texts per language, in the order
// of `languages` (names as the language enumeration spells them, "English").
struct InGameAlertSystemData {
    bool messageActive = false;
    // Opened by the primary button; empty: no link and no secondary button.
    std::string url;
    std::vector<std::string> languages;
    std::vector<std::string> header;
    std::vector<std::string> content;
    std::vector<std::string> primaryButton;
    std::vector<std::string> secondaryButton;
    int hoursBetweenPopups = 0;
    int startingLevel = 0;

    // Every list present, none empty, all of one length: any index of a language then
    // reads a text of each list.
    bool IsValid() const;
    // 0 for a language not listed: the first texts stand in.
    int GetLanguageIndex(std::string_view key) const;
    bool HasUrl() const { return !url.empty(); }
};
TALLYWORKS_JSON_RECORD_DECLARE(InGameAlertSystemData)
