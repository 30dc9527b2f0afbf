/*
 * Checks that the parallel text lists line up, finds a language's position in them, and names the
 * fields that the JSON record carries.
 */
#include "shell/InGameAlertSystemData.hpp"

#include "framework/serializers/JsonRecord.hpp"

#include <algorithm>

bool InGameAlertSystemData::IsValid() const {
    const std::size_t count = languages.size();
    return count > 0 && header.size() == count && content.size() == count && primaryButton.size() == count &&
           secondaryButton.size() == count;
}

// The match is exact, case included. The fallback 0 is a readable index only once IsValid holds,
// since empty lists have no first text.
int InGameAlertSystemData::GetLanguageIndex(std::string_view key) const {
    const auto found = std::find(languages.begin(), languages.end(), key);
    return found == languages.end() ? 0 : static_cast<int>(found - languages.begin());
}

TALLYWORKS_JSON_RECORD_DEFINE(InGameAlertSystemData, messageActive, url, languages, header, content,
                              primaryButton, secondaryButton, hoursBetweenPopups, startingLevel)
