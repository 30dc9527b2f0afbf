#pragma once

#include "framework/localization/LocalizationFormatter.hpp"
#include "framework/localization/LocalizationSystem.hpp"

#include <string>
#include <string_view>

namespace Kestrion::Tallyworks::UI {

// The text of `key` in the current language (case as is) filled with `values`; without
// the localization system the key itself, so that a missing text shows where it belongs.
inline std::string LocalizedText(LocalizationSystem* localization, std::string_view key,
                                 const FormatValues& values = {}) {
    if (localization == nullptr) {
        return std::string(key);
    }
    return localization->LocalizeFormatted(key, TextCase::AsIs, values);
}

} // namespace Kestrion::Tallyworks::UI
