/*
 * Checks the localization data that goes out with the game, not a test configuration. LoadShipped
 * reads and parses the file from the default resource root, and the test compares each listed
 * language with the English texts. A failure names the language and the key concerned.
 */
#include "engine/Resources.hpp"
#include "framework/localization/KestrionGameConfig_Localization.hpp"
#include "platform/Json.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

// EXPECT is used because ASSERT works only in functions returning void. After a failed load an
// empty object is parsed instead, and the failure is already recorded.
KestrionGameConfig_Localization LoadShipped() {
    const engine::Resources resources(engine::Resources::DefaultRoot());
    const std::optional<std::string> text = resources.LoadText("GameConfig_Localization");
    EXPECT_TRUE(text.has_value());
    const std::optional<platform::Json> json = platform::ParseJson(text.value_or(""));
    EXPECT_TRUE(json.has_value());
    return KestrionGameConfig_Localization::FromJson(json.value_or(platform::Json::object()), resources);
}

// Every language on the menu has a text for every English key, so no player ever sees a
// raw key, and a duration format the durations can use.
TEST(ShippedTexts, EveryLanguageIsComplete) {
    const KestrionGameConfig_Localization config = LoadShipped();
    // These assertions stop the test before front() or the English iterator is used on missing
    // data.
    ASSERT_FALSE(config.supportedLanguages.empty());
    EXPECT_EQ(config.supportedLanguages.front().language, SystemLanguage::English);
    const auto english = config.languageData.find(SystemLanguage::English);
    ASSERT_NE(english, config.languageData.end());

    std::set<std::string> codes;
    for (const SupportedLanguage& supported : config.supportedLanguages) {
        const std::string_view name = LanguageName(supported.language);
        EXPECT_FALSE(supported.codes.empty()) << name;
        for (const std::string& code : supported.codes) {
            // The set spans all languages, and insert reports false for a code seen before,
            // whether under the same language or another one.
            EXPECT_TRUE(codes.insert(code).second) << "code " << code << " listed twice";
        }
        const auto texts = config.languageData.find(supported.language);
        ASSERT_NE(texts, config.languageData.end()) << name;
        for (const auto& [key, text] : english->second) {
            // Only the key has to be there; a translation may be empty, since the lookup then
            // shows the English text.
            EXPECT_TRUE(texts->second.contains(key)) << name << " lacks " << key;
        }
        const std::string& timeFormat = texts->second.at("time_format");
        // Three semicolons separate four parts: days, hours, minutes and seconds.
        EXPECT_EQ(std::count(timeFormat.begin(), timeFormat.end(), ';'), 3) << name;
        EXPECT_NE(timeFormat.find("{0}"), std::string::npos) << name;
    }
    for (const auto& [key, text] : english->second) {
        // English is the fallback for empty translations, so it must not have empty texts itself.
        EXPECT_FALSE(text.empty()) << "English text of " << key;
    }
    // Each listed language was found above, so with no language listed twice, equal counts mean
    // that no texts belong to an unlisted one.
    EXPECT_EQ(config.languageData.size(), config.supportedLanguages.size());
}

} // namespace
