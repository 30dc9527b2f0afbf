/*
 * Supplies the surroundings for the localization tests: configuration files on disk, an engine
 * with a hand-driven clock, a language variable and the system under test. The constructor writes
 * the files first and then points the engine's resource root at them. Tests change the language
 * through the system or the variable and call Step when they need the notification to arrive.
 */
#pragma once

#include "engine/Engine.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/conditions/Condition.hpp"
#include "framework/localization/DeviceLanguage.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// Stands in for the first-game check; it is false by default, so a test gets a later game unless
// it sets valid.
class FixedCondition : public Condition {
public:
    bool IsValid() override { return valid; }
    bool valid = false;
};

// A localization system over a configuration written for the test, in an engine with a
// dispatcher so that language writes notify in the next frame as they do in the game.
//
// The device is made to read as German: whatever the machine's locale is, the test
// configuration lists its code under German.
class LocalizationFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Both extras are pasted in behind the last entry of a JSON object, so a fragment must begin
    // with a comma. Repeating a key replaces the earlier text, which is how a derived fixture
    // overrides time_format.
    explicit LocalizationFixture(const std::string& extraEnglish = "", const std::string& extraGerman = "") {
        // Naming the directory after the running test keeps differently named tests from sharing
        // files.
        _root = std::filesystem::path(::testing::TempDir()) /
                ("l10n_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(_root / "localization");
        Write("localization/German.json", R"({
            "greeting": "Hallo {0}",
            "plural": "{0} Block{IsPlural(0):\"e\"}",
            "untranslated": "",
            "time_format": "{0}T;{0}Std")" + extraGerman +
                                              R"(
        })");
        // English has its texts inline, while German names a resource that is loaded from the file
        // written above. French is listed without texts, and Klingon has an entry but is not
        // listed, to cover both mismatches.
        Write("GameConfig_Localization.json", R"({
            "supportedLanguages": [
                {"language": "English", "codes": ["en"]},
                {"language": "German", "codes": ["de", ")" +
                                                  DeviceLanguage::Code() + R"("]},
                {"language": "French", "codes": ["fr"]}
            ],
            "languageData": {
                "English": {
                    "greeting": "Hello {0}",
                    "title": "merge the blocks",
                    "untranslated": "only in English",
                    "escapes": "one#COMMA# two\\nthree",
                    "time_format": "{0}d;{0}h;{0}min;{0}s")" +
                                                  extraEnglish + R"(
                },
                "German": "localization/German",
                "Klingon": {}
            },
            "fonts": {"Regular": {"German": "GermanFont"}}
        })");
        engine::EngineOptions options;
        // The engine keeps a pointer to the clock, which is declared before _engine and so is
        // destroyed after it.
        options.clock = &_clock;
        options.resourceRoot = _root;
        _engine = std::make_unique<engine::Engine>(options);
        _engine->ActiveScene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
    }

    // Tears the scenes down while the derived fixture's members are still alive.
    void TearDown() override { _engine->Shutdown(); }
    ~LocalizationFixture() override { std::filesystem::remove_all(_root); }

    engine::Scene& scene() { return _engine->ActiveScene(); }
    void Step() { _engine->Step(kFrame); }

    OpenLogChannels channels{{"Localization"}, LogLevel::Warn};

    LogCapture log;
    LanguageVariable language{"PlayerData_Language", SystemLanguage::English};
    FixedCondition firstGame;
    // Takes the variable and the condition declared above, so it has to come after them.
    LocalizationSystem system{language, &firstGame};

private:
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(_root / name) << text; }

    std::filesystem::path _root;
    engine::ManualClock _clock;
    std::unique_ptr<engine::Engine> _engine;
};
