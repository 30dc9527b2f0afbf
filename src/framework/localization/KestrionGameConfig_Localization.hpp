#pragma once

#include "framework/variables/SystemLanguage.hpp"
#include "platform/JsonFwd.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

// A language the game offers, with the two-letter codes of the device languages it serves.
struct SupportedLanguage {
    SystemLanguage language = SystemLanguage::English;
    std::vector<std::string> codes;

    bool operator==(const SupportedLanguage&) const = default;
};

// The localization settings ("GameConfig_Localization"):
//   "supportedLanguages": [{"language": "German", "codes": ["de"]}, ...]   in menu order
//   "languageData": {"German": "localization/German" | {"key": "text", ...}, ...}
//   "fonts": {"<default font>": {"<language>": "<font to use instead>"}, ...}
// A language's texts are either inline or a resource holding the key-to-text object.
// Entries that cannot be read are left out and logged, so a bad entry costs one language
// or one text, never the game.
class KestrionGameConfig_Localization {
public:
    using Texts = std::map<std::string, std::string, std::less<>>;

    static KestrionGameConfig_Localization FromJson(const platform::Json& json,
                                                    const engine::Resources& resources);

    std::vector<SupportedLanguage> supportedLanguages;
    std::map<SystemLanguage, Texts> languageData;
    std::map<std::string, std::map<SystemLanguage, std::string>, std::less<>> fonts;

    // The first supported language that lists `code`; English when none does.
    SystemLanguage LanguageForCode(std::string_view code) const;
    // The text of `key` in `language`, or nothing when the language or the key is missing.
    const std::string* FindText(SystemLanguage language, std::string_view key) const;
};

// Texts files are read from the running engine's resources (the default folder without one).
void from_json(const platform::Json& json, KestrionGameConfig_Localization& config);
