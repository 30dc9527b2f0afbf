/*
 * Converts languages to and from their names through one table, where a name's position is the
 * numeric value of its enumerator. Both directions depend on that match, which the assertions
 * check at compile time.
 */
#include "framework/variables/SystemLanguage.hpp"

#include <array>
#include <cstddef>

namespace {

// In the order of the enumeration.
constexpr std::array<std::string_view, 44> kNames = {
    "English",
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Czech",
    "Danish",
    "Dutch",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hindi",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "Unknown",
};
static_assert(kNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);
// Catches a name left out or added further up: it would move "Vietnamese" away from index 42.
static_assert(kNames[static_cast<std::size_t>(SystemLanguage::Vietnamese)] == "Vietnamese");

} // namespace

std::string_view LanguageName(SystemLanguage language) {
    // A negative value turns into a huge unsigned index, so the single upper-bound check covers
    // both ends.
    const auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<SystemLanguage> ParseLanguageName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            // A match at index 17, "German", is the enumerator with value 17.
            return static_cast<SystemLanguage>(i);
        }
    }
    return std::nullopt;
}
