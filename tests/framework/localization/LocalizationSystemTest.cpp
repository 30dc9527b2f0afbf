/*
 * Tests text lookup from choosing the language down to the finished string, first on the system
 * itself and then through the command bus. A lookup takes the text of the current language, falls
 * back where it is empty or absent, and applies values and letter case. Further tests cover fonts,
 * durations built from the time_format text, and reading the language code from locale names. The
 * texts and languages expected here come from the configuration that LocalizationFixture writes.
 */
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/localization/LocalizationConfigSubsystem.hpp"
#include "framework/localization/LocalizationExtensions.hpp"
#include "framework/localization/LocalizationFixture.hpp"

#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

using Kestrion::Packages::Subsystem::CommandInvalidParameters;
using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Localization::LocalizationCommands;
using Kestrion::Packages::Subsystem::Localization::LocalizationConfigCommands;

class LocalizationSystemTest : public LocalizationFixture {};

TEST_F(LocalizationSystemTest, FirstGameStartsInTheDeviceLanguage) {
    // The variable starts as English, so German afterwards can only come from Initialize choosing
    // the device language.
    firstGame.valid = true;
    system.Initialize();
    EXPECT_TRUE(system.Initialized());
    EXPECT_EQ(language.Value(), SystemLanguage::German);
}

TEST_F(LocalizationSystemTest, LaterGamesKeepTheStoredLanguage) {
    // The condition stays false here, so Initialize must leave the stored choice alone, even
    // though French has no texts.
    language.SetValue(SystemLanguage::French);
    system.Initialize();
    EXPECT_TRUE(system.Initialized());
    EXPECT_EQ(language.Value(), SystemLanguage::French);
}

TEST_F(LocalizationSystemTest, LooksUpInTheCurrentLanguage) {
    EXPECT_EQ(system.Localize("title", TextCase::UPPERCASE), "MERGE THE BLOCKS");
    system.SetCurrentLanguage(SystemLanguage::German);
    EXPECT_EQ(system.Localize("greeting", TextCase::AsIs, {"Ann"}), "Hallo Ann");
    EXPECT_EQ(system.Localize("plural", TextCase::AsIs, {3}), "3 Blocke");
    EXPECT_EQ(system.Localize("plural", TextCase::AsIs, {1}), "1 Block");
}

// Localize fills "Hello {0}" first and cases the whole, giving "HELLO ANN". LocalizeFormatted
// cases the text first and then fills it, so the value keeps its own letters.
TEST_F(LocalizationSystemTest, ValuesAreCasedWithTheTextButNotWhenFormattedAfterwards) {
    EXPECT_EQ(system.Localize("greeting", TextCase::UPPERCASE, {"ann"}), "HELLO ANN");
    EXPECT_EQ(system.LocalizeFormatted("greeting", TextCase::UPPERCASE, {"ann"}), "HELLO ann");
}

// The JSON text holds a backslash followed by an n, not a line break; the lookup turns that pair
// into a real one and #COMMA# into a comma.
TEST_F(LocalizationSystemTest, CommaMarkAndLineBreakSequence) {
    EXPECT_EQ(system.Localize("escapes"), "one, two\nthree");
}

TEST_F(LocalizationSystemTest, MissingTextsFallBack) {
    system.SetCurrentLanguage(SystemLanguage::German);
    // An empty translation shows the English text, a missing key shows the key as written.
    EXPECT_EQ(system.Localize("untranslated", TextCase::UPPERCASE), "ONLY IN ENGLISH");
    // English does have "title", but that text is used only when the current language has the key
    // with an empty text. A key that is absent comes back without casing or formatting.
    EXPECT_EQ(system.Localize("title", TextCase::UPPERCASE), "title");
    EXPECT_EQ(system.Localize("No_Such_Key", TextCase::lowercase, {1}), "No_Such_Key");
    EXPECT_EQ(system.Localize(""), "");
}

TEST_F(LocalizationSystemTest, LanguageWithoutTextsSwitchesToTheDeviceLanguage) {
    // Japanese is not in the configuration. The lookup itself rewrites the language variable, and
    // the same call already answers in German.
    language.SetValue(SystemLanguage::Japanese);
    EXPECT_EQ(system.Localize("greeting", TextCase::AsIs, {"Ann"}), "Hallo Ann");
    EXPECT_EQ(language.Value(), SystemLanguage::German);
}

// The list follows supportedLanguages and its order, so French counts without any texts and
// Klingon does not.
TEST_F(LocalizationSystemTest, LanguageList) {
    const std::vector<SupportedLanguage>& languages = system.SupportedLanguages();
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[0].language, SystemLanguage::English);
    EXPECT_EQ(languages[2].language, SystemLanguage::French);
    EXPECT_EQ(system.GetSystemLanguage(), SystemLanguage::German);
}

// Only Regular has a German replacement; without an entry for the font and language, the requested
// name is returned unchanged.
TEST_F(LocalizationSystemTest, FontFollowsTheLanguage) {
    EXPECT_EQ(system.GetFont("Regular"), "Regular");
    system.SetCurrentLanguage(SystemLanguage::German);
    EXPECT_EQ(system.GetFont("Regular"), "GermanFont");
    EXPECT_EQ(system.GetFont("Bold"), "Bold");
}

// The fields stand in the order of GetLocalizedTime's arguments; size is the largest number of
// parts to show.
struct TimeRow {
    int size, days, hours, minutes, seconds;
    std::string expected;
};

// Zero parts are skipped, so 2d 0h 0min 9s with size 4 gives "2d 9s". A zero shows only in the
// last permitted place: with size 2, 1h 0min 5s gives "1h 0min", while with size 4, 3min 0s stays
// "3min" because the zero would be just the second part. If nothing was written, as with size 0,
// the result is "0s".
TEST_F(LocalizationSystemTest, LocalizedTime) {
    const TimeRow rows[] = {
        {2, 0, 1, 0, 5, "1h 0min"}, // the last part may show a zero once something was written
        {2, 0, 0, 0, 0, "0s"},      {1, 0, 0, 0, 5, "5s"}, {3, 1, 2, 3, 4, "1d 2h 3min"},
        {4, 0, 0, 3, 0, "3min"},    {2, 0, 0, 0, 7, "7s"}, {0, 1, 1, 1, 1, "0s"},
        {4, 2, 0, 0, 9, "2d 9s"},
    };
    for (const TimeRow& row : rows) {
        EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(system, row.size, row.days, row.hours, row.minutes,
                                                           row.seconds),
                  row.expected)
            << row.size << " " << row.days << " " << row.hours << " " << row.minutes << " " << row.seconds;
    }
}

TEST_F(LocalizationSystemTest, TimeFormatWithTooFewPartsUsesTheEnglishOne) {
    system.SetCurrentLanguage(SystemLanguage::German);
    // The German format has two parts where four are needed. The whole English format takes over;
    // the two are not mixed into something like "1T 2Std 3min".
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(system, 4, 1, 2, 3, 4), "1d 2h 3min 4s");
}

class BadEnglishTimeFormatTest : public LocalizationFixture {
protected:
    // Overrides the English time_format with three parts, so that neither German nor English has
    // the four that are needed.
    BadEnglishTimeFormatTest() : LocalizationFixture(R"(, "time_format": "{0}d;{0}h;{0}min")") {}
};

TEST_F(BadEnglishTimeFormatTest, FallsBackToTheBuiltInFormat) {
    system.SetCurrentLanguage(SystemLanguage::German);
    // The "m" for minutes tells the built-in format from the English one, which writes "min".
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(system, 4, 1, 2, 3, 4), "1d 2h 3m 4s");
    system.SetCurrentLanguage(SystemLanguage::English);
    EXPECT_EQ(LocalizationExtensions::GetLocalizedTime(system, 2, 0, 0, 0, 0), "0s");
}

class LocalizationBusTest : public LocalizationFixture {
protected:
    // The facade must exist before subsystems can be added. Both subsystems work on the fixture's
    // system, and the destructor removes the facade before the base class destroys that system.
    LocalizationBusTest() {
        Facade::CreateInstance();
        Facade::Instance()->AddSystem(system.CreateSubsystem());
        Facade::Instance()->AddSystem<LocalizationConfigSubsystem>(system);
    }
    ~LocalizationBusTest() override { Facade::RemoveInstance(); }

    // The type held in the std::any decides how the command reads its parameters, so callers must
    // build the exact type. A bare literal would be stored as const char* and not as std::string.
    std::string Localize(const std::any& parameters) {
        return Facade::Instance()->Execute<std::string>(LocalizationCommands::Localize, parameters);
    }
};

TEST_F(LocalizationBusTest, LocalizeTakesEveryParameterShape) {
    EXPECT_EQ(Localize(std::string("title")), "merge the blocks");
    EXPECT_EQ(Localize(std::pair<std::string, TextCase>("title", TextCase::TitleCase)), "Merge The Blocks");
    EXPECT_EQ(
        Localize(std::tuple<std::string, TextCase, FormatValues>("greeting", TextCase::UPPERCASE, {"ann"})),
        "HELLO ANN");
    EXPECT_EQ(Localize(std::pair<std::string, FormatValues>("greeting", {"ann"})), "Hello ann");
    // An int matches none of the accepted shapes and is rejected with an exception.
    EXPECT_THROW(Localize(42), CommandInvalidParameters);
}

TEST_F(LocalizationBusTest, FontsAndLanguages) {
    Facade& bus = *Facade::Instance();
    EXPECT_TRUE(bus.Execute<bool>(LocalizationCommands::Enabled));
    system.SetCurrentLanguage(SystemLanguage::German);
    EXPECT_EQ(bus.Execute<std::string>(LocalizationCommands::GetFont, std::string("Regular")), "GermanFont");
    EXPECT_EQ(bus.Execute<SystemLanguage>(LocalizationConfigCommands::GetSystemLanguage),
              SystemLanguage::German);
    EXPECT_EQ(bus.Execute<std::vector<SupportedLanguage>>(LocalizationConfigCommands::SupportedLanguages),
              system.SupportedLanguages());
}

// The language part ends at an underscore, hyphen, dot or at sign and is put in lower case. "C"
// and "POSIX" name no language and give an empty code.
TEST(DeviceLanguage, LanguagePartOfLocaleNames) {
    EXPECT_EQ(DeviceLanguage::CodeOfLocale("de_DE.UTF-8"), "de");
    EXPECT_EQ(DeviceLanguage::CodeOfLocale("pt-BR"), "pt");
    EXPECT_EQ(DeviceLanguage::CodeOfLocale("sr@latin"), "sr");
    EXPECT_EQ(DeviceLanguage::CodeOfLocale("FR"), "fr");
    EXPECT_EQ(DeviceLanguage::CodeOfLocale("C.UTF-8"), "");
    EXPECT_EQ(DeviceLanguage::CodeOfLocale("POSIX"), "");
}

TEST(DeviceLanguage, LaterLocaleChangesDoNotCount) {
    // This call makes sure the code has been read before the environment changes.
    const std::string atStart = DeviceLanguage::Code();
    const char* previous = std::getenv("LC_ALL");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    // Picks a locale that is sure to differ from the starting code, so an unchanged result cannot
    // be a coincidence.
    setenv("LC_ALL", atStart == "xx" ? "yy_YY" : "xx_XX", 1);
    EXPECT_EQ(DeviceLanguage::Code(), atStart);
    // An unset variable is not the same as an empty one, so it is removed again and not set to "".
    if (previous != nullptr) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

} // namespace
