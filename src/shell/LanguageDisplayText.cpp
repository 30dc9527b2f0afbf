/*
 * Builds a localization key by lower-casing the language's name, then looks that key up in the
 * requested case.
 */
#include "shell/LanguageDisplayText.hpp"

#include "framework/localization/LocalizationSystem.hpp"

#include <algorithm>
#include <cctype>

std::string LanguageDisplayText(LocalizationSystem& localization, SystemLanguage language,
                                TextCase textCase) {
    std::string key(LanguageName(language));
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::ranges::transform(key, key.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return localization.Localize(key, textCase);
}
