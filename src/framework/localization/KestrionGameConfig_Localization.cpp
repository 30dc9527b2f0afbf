/*
 * Builds the localization settings from JSON and answers lookups on them. FromJson reads the
 * languages, then the texts, then the font replacements, turning language names into enum values
 * through one shared helper that logs unknown names. The texts and fonts are copied into the
 * config's own maps, so the lookups need neither the JSON nor the resources afterwards.
 */
#include "framework/localization/KestrionGameConfig_Localization.hpp"

#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "platform/Json.hpp"

#include <algorithm>

namespace {

// Gives nothing for an unknown name, and the callers then skip that entry and go on with the next.
std::optional<SystemLanguage> ReadLanguage(std::string_view name) {
    std::optional<SystemLanguage> language = ParseLanguageName(name);
    if (!language) {
        LocalizationLogger::Warn("Unknown language \"" + std::string(name) + "\" left out",
                                 {"KestrionGameConfig_Localization"});
    }
    return language;
}

std::vector<SupportedLanguage> ReadSupportedLanguages(const platform::Json& entries) {
    std::vector<SupportedLanguage> languages;
    for (const platform::Json& entry : entries) {
        const std::optional<SystemLanguage> language = ReadLanguage(platform::ReadString(entry, "language"));
        if (!language) {
            continue;
        }
        SupportedLanguage supported{*language, {}};
        const platform::Json codes = platform::ReadArray(entry, "codes");
        for (const platform::Json& code : codes) {
            // A code that is not a string is dropped without a warning, and the language stays
            // even if its list ends up empty.
            if (code.is_string()) {
                supported.codes.push_back(code.get<std::string>());
            }
        }
        languages.push_back(std::move(supported));
    }
    return languages;
}

// An inline object is returned as it is, while a string is taken as the name of a resource to load
// and parse. Any other kind of value gives nothing and logs nothing.
std::optional<platform::Json> ReadTextsSource(const platform::Json& source,
                                              const engine::Resources& resources) {
    if (source.is_object()) {
        return source;
    }
    if (source.is_string()) {
        const auto name = source.get<std::string>();
        if (const std::optional<std::string> text = resources.LoadText(name)) {
            // A missing resource, text that does not parse and JSON that is not an object all fall
            // through to the same warning.
            if (std::optional<platform::Json> parsed = platform::ParseJson(*text);
                parsed && parsed->is_object()) {
                return parsed;
            }
        }
        LocalizationLogger::Warn("Texts \"" + name + "\" could not be read",
                                 {"KestrionGameConfig_Localization"});
    }
    return std::nullopt;
}

KestrionGameConfig_Localization::Texts ReadTexts(const platform::Json& object) {
    KestrionGameConfig_Localization::Texts texts;
    for (const auto& [key, text] : object.items()) {
        if (text.is_string()) {
            texts.emplace(key, text.get<std::string>());
        }
    }
    return texts;
}

} // namespace

KestrionGameConfig_Localization
KestrionGameConfig_Localization::FromJson(const platform::Json& json, const engine::Resources& resources) {
    KestrionGameConfig_Localization config;
    config.supportedLanguages = ReadSupportedLanguages(platform::ReadArray(json, "supportedLanguages"));
    // Held in a local because items() refers to the object it is called on, which has to live as
    // long as the loop.
    const platform::Json languageData = platform::ReadObject(json, "languageData");
    for (const auto& [name, source] : languageData.items()) {
        const std::optional<SystemLanguage> language = ReadLanguage(name);
        if (!language) {
            continue;
        }
        // A language whose source fails gets no entry at all, while an empty object gives an entry
        // without texts. FindText returns null for both.
        if (const std::optional<platform::Json> texts = ReadTextsSource(source, resources)) {
            config.languageData[*language] = ReadTexts(*texts);
        }
    }
    const platform::Json fonts = platform::ReadObject(json, "fonts");
    for (const auto& [defaultFont, replacements] : fonts.items()) {
        if (!replacements.is_object()) {
            continue;
        }
        // Creates the entry for this font at once, so it exists even when none of its replacements
        // can be used.
        auto& byLanguage = config.fonts[defaultFont];
        for (const auto& [name, font] : replacements.items()) {
            const std::optional<SystemLanguage> language = ReadLanguage(name);
            if (language && font.is_string()) {
                byLanguage[*language] = font.get<std::string>();
            }
        }
    }
    return config;
}

// Codes are compared exactly, so "DE" does not match a listed "de". When two languages list the
// same code, the earlier one wins.
SystemLanguage KestrionGameConfig_Localization::LanguageForCode(std::string_view code) const {
    const auto found = std::ranges::find_if(supportedLanguages, [code](const SupportedLanguage& entry) {
        return std::ranges::count(entry.codes, code) > 0;
    });
    return found == supportedLanguages.end() ? SystemLanguage::English : found->language;
}

// The pointer leads into languageData and holds only while that entry stays in place and
// unchanged. Null means missing, which keeps it apart from a text that is present but empty.
const std::string* KestrionGameConfig_Localization::FindText(SystemLanguage language,
                                                             std::string_view key) const {
    const auto texts = languageData.find(language);
    if (texts == languageData.end()) {
        return nullptr;
    }
    const auto text = texts->second.find(key);
    return text == texts->second.end() ? nullptr : &text->second;
}

void from_json(const platform::Json& json, KestrionGameConfig_Localization& config) {
    const engine::Engine* running = engine::Engine::Current();
    // The resources are a temporary that lives until the end of this statement, which is enough
    // because the config keeps no reference to them. The previous contents of `config` are
    // replaced as a whole.
    config = KestrionGameConfig_Localization::FromJson(
        json,
        running != nullptr ? running->GetResources() : engine::Resources(engine::Resources::DefaultRoot()));
}
