#pragma once

#include "framework/localization/KestrionGameConfig_Localization.hpp"
#include "framework/localization/LocalizationFormatter.hpp"
#include "framework/localization/TextCase.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Condition;

extern template class KestrionSystem_Configurable<KestrionGameConfig_Localization>;

// Texts by key in the current language, with their case style and template values; the
// font a label should use in that language; the language list. The current language is a
// persisted variable: the player's choice survives restarts, and the first game starts in
// the device's language. English is the base language: its texts stand in for empty ones.
class LocalizationSystem : public KestrionSystem_Configurable<KestrionGameConfig_Localization>,
                           public ISubsystemCreatorGeneric {
public:
    // `firstGame` holds in the player's first game; without one the stored language is kept.
    LocalizationSystem(LanguageVariable& currentLanguage, Condition* firstGame);

    std::string configName() const override { return "GameConfig_Localization"; }
    void Initialize() override;
    std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() override;

    LanguageVariable& CurrentLanguage() { return _currentLanguage; }
    void SetCurrentLanguage(SystemLanguage language) { _currentLanguage.SetValue(language); }
    // The device language when this is the first game or `force` is set.
    void SetInitialLanguage(bool force);

    // The key itself when there is no text for it; values, when given, fill the text before
    // its case is applied.
    std::string Localize(std::string_view key, TextCase textCase = TextCase::AsIs,
                         const FormatValues& values = {});
    // The cased text filled with the values afterwards, so the values keep their own case.
    std::string LocalizeFormatted(std::string_view key, TextCase textCase, const FormatValues& values);

    // The configured list, in menu order; empty without a configuration.
    const std::vector<SupportedLanguage>& SupportedLanguages();
    // The device language when the game supports it, English otherwise.
    SystemLanguage GetSystemLanguage();
    // The font configured to replace `defaultFont` in the current language, else `defaultFont`.
    std::string GetFont(const std::string& defaultFont);

    // The day, hour, minute and second templates of the current language's "time_format",
    // worked out once per language.
    const std::array<std::string, 4>& TimeFormat();

private:
    const std::string* FindText(SystemLanguage language, std::string_view key);

    LanguageVariable& _currentLanguage;
    Condition* _firstGame;
    std::map<SystemLanguage, std::array<std::string, 4>> _timeFormat;
};
