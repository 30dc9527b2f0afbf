/*
 * Turns keys into display text for the current language and answers related questions about fonts,
 * supported languages and time templates. Look-ups go through FindText into the loaded
 * configuration, and every user of that configuration copes with it being null. Localize may first
 * switch the current language to the device's, then picks the text, decodes its escapes, fills in
 * values and applies the case. TimeFormat builds on Localize and caches its result per language.
 * The language variable and the first-game condition are borrowed, so both must outlive the
 * system.
 */
#include "framework/localization/LocalizationSystem.hpp"

#include "framework/conditions/Condition.hpp"
#include "framework/localization/DeviceLanguage.hpp"
#include "framework/localization/LocalizationExtensions.hpp"
#include "framework/localization/LocalizationSubsystem.hpp"
#include "framework/systems/KestrionSystem_Configurable.hpp"

#include <optional>

// Pairs with the extern template declaration in the header, which stops other sources from
// instantiating the class themselves; without this line they would not link.
template class KestrionSystem_Configurable<KestrionGameConfig_Localization>;

namespace {

constexpr std::string_view kTimeFormatKey = "time_format";
constexpr std::string_view kBuiltInTimeFormat = "{0}d;{0}h;{0}m;{0}s";

// Exactly the four templates (days, hours, minutes, seconds), or nothing.
std::optional<std::array<std::string, 4>> SplitTimeFormat(std::string_view text) {
    std::array<std::string, 4> parts;
    std::size_t count = 0;
    std::size_t start = 0;
    // The loop has no end condition because the last part has no ';' after it: npos makes substr
    // take the rest, then breaks. For "{0}d;{0}h;{0}m;{0}s" the first end is 4 and the next start
    // 5. A fifth part, even an empty one after a trailing ';', is refused before it could be
    // written past the array.
    for (std::size_t end = text.find(';');; end = text.find(';', start)) {
        if (count == parts.size()) {
            return std::nullopt;
        }
        parts[count++] = std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return count == parts.size() ? std::optional(std::move(parts)) : std::nullopt;
}

} // namespace

LocalizationSystem::LocalizationSystem(LanguageVariable& currentLanguage, Condition* firstGame)
    : KestrionSystem_Configurable("LocalizationSystem"), _currentLanguage(currentLanguage),
      _firstGame(firstGame) {}

void LocalizationSystem::Initialize() {
    KestrionSystem_Configurable::Initialize();
    // The language is chosen before the system is marked initialized, since labels wait for that
    // state before they apply their text.
    SetInitialLanguage(false);
    MarkInitialized();
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> LocalizationSystem::CreateSubsystem() {
    return std::make_unique<LocalizationSubsystem>(*this);
}

void LocalizationSystem::SetInitialLanguage(bool force) {
    if (force || (_firstGame != nullptr && _firstGame->IsValid())) {
        SetCurrentLanguage(GetSystemLanguage());
    }
}

std::string LocalizationSystem::Localize(std::string_view key, TextCase textCase,
                                         const FormatValues& values) {
    // Only a change is written: a device language without texts would otherwise queue a
    // notification on every look-up, and labels would re-apply every frame.
    const KestrionGameConfig_Localization* loaded = config();
    if ((loaded == nullptr || !loaded->languageData.contains(_currentLanguage.Value())) &&
        GetSystemLanguage() != _currentLanguage.Value()) {
        SetInitialLanguage(true);
    }
    // An empty key skips the look-up and so returns an empty string.
    const std::string* found = key.empty() ? nullptr : FindText(_currentLanguage.Value(), key);
    if (found == nullptr) {
        // The bare key goes back without casing or values.
        return std::string(key);
    }
    std::string text = *found;
    if (text.empty()) {
        // An entry that exists but is empty borrows the English text; if English has none either,
        // the result stays empty.
        if (const std::string* english = FindText(SystemLanguage::English, key)) {
            text = *english;
        }
    }
    // Escapes are decoded before the values go in, so a value that contains "#COMMA#" or a
    // backslash followed by n keeps it.
    LocalizationExtensions::ReplaceAll(text, "#COMMA#", ",");
    LocalizationExtensions::ReplaceAll(text, "\\n", "\n");
    if (!values.empty()) {
        text = LocalizationFormatter::Format(text, values);
    }
    return ApplyCase(text, textCase);
}

std::string LocalizationSystem::LocalizeFormatted(std::string_view key, TextCase textCase,
                                                  const FormatValues& values) {
    // Localize gets no values here, so its placeholders are still in the text when Format runs.
    // With UPPERCASE, "hi {0}" and "Bob" give "HI Bob", where Localize with the same value gives
    // "HI BOB".
    return LocalizationFormatter::Format(Localize(key, textCase), values);
}

const std::vector<SupportedLanguage>& LocalizationSystem::SupportedLanguages() {
    // Static, because the function returns a reference that must stay valid after the call.
    static const std::vector<SupportedLanguage> kNone;
    const KestrionGameConfig_Localization* loaded = config();
    return loaded == nullptr ? kNone : loaded->supportedLanguages;
}

SystemLanguage LocalizationSystem::GetSystemLanguage() {
    const KestrionGameConfig_Localization* loaded = config();
    return loaded == nullptr ? SystemLanguage::English : loaded->LanguageForCode(DeviceLanguage::Code());
}

std::string LocalizationSystem::GetFont(const std::string& defaultFont) {
    if (const KestrionGameConfig_Localization* loaded = config()) {
        // Replacements are keyed by the default font first and by language second; a miss at
        // either level keeps the default font.
        if (const auto replacements = loaded->fonts.find(defaultFont); replacements != loaded->fonts.end()) {
            if (const auto font = replacements->second.find(_currentLanguage.Value());
                font != replacements->second.end()) {
                return font->second;
            }
        }
    }
    return defaultFont;
}

const std::array<std::string, 4>& LocalizationSystem::TimeFormat() {
    const SystemLanguage language = _currentLanguage.Value();
    if (const auto cached = _timeFormat.find(language); cached != _timeFormat.end()) {
        return cached->second;
    }
    // When the key has no text, Localize returns "time_format" itself, which splits into one part
    // and is rejected. The English text is tried next, then the built-in format, whose four parts
    // guarantee a result.
    std::optional<std::array<std::string, 4>> parts = SplitTimeFormat(Localize(kTimeFormatKey));
    if (!parts) {
        const std::string* english = FindText(SystemLanguage::English, kTimeFormatKey);
        parts = SplitTimeFormat(english != nullptr ? *english : std::string_view());
    }
    if (!parts) {
        parts = SplitTimeFormat(kBuiltInTimeFormat);
    }
    // References to std::map elements survive later insertions, so a caller's reference stays good
    // when other languages are added.
    return _timeFormat.emplace(language, std::move(*parts)).first->second;
}

const std::string* LocalizationSystem::FindText(SystemLanguage language, std::string_view key) {
    const KestrionGameConfig_Localization* loaded = config();
    return loaded == nullptr ? nullptr : loaded->FindText(language, key);
}
