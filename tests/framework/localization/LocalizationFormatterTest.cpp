/*
 * Exercises the text formatter, which replaces bracketed placeholders pass by pass until none is
 * left. A placeholder is either the index of a value or a function such as IsPlural that picks its
 * text by looking at values. On failure the formatter does not throw: it returns the key and the
 * data as a readable string, logs one warning and reports the exception to analytics. The table
 * covers results, and the separate tests cover the limits and the two reports.
 */
#include "framework/localization/LocalizationFormatter.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/localization/LogExceptionParameters.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Kestrion::Packages::Subsystem;
using Analytics::AnalyticsCommands;
using Analytics::LogExceptionParameters;

// One table row; name becomes part of the test's name, so it may hold only letters and digits and
// must be unique.
struct FormatCase {
    const char* name;
    std::string text;
    FormatValues values;
    std::string expected;
};

class FormatTable : public ::testing::TestWithParam<FormatCase> {
protected:
    OpenLogChannels channels{{"Localization"}, LogLevel::Warn};
    LogCapture log; // failing rows warn
};

TEST_P(FormatTable, Fills) {
    EXPECT_EQ(LocalizationFormatter::Format(GetParam().text, GetParam().values), GetParam().expected);
}

// Text chosen or inserted in one pass is read again in the next: "{0}!" with "{1} and {1}" and "x"
// becomes "{1} and {1}!" and then "x and x!". Quotes around a function's text are dropped, but a
// single quote on its own is kept. The rows whose result begins with "key:" are failures; they
// show the original text and the values joined by a comma and a space, with null written out.
INSTANTIATE_TEST_SUITE_P(
    LocalizationFormatter, FormatTable,
    ::testing::Values(
        FormatCase{"Positional", "{0} of {1}", {3, 5}, "3 of 5"},
        FormatCase{"RepeatedAndOutOfOrder", "{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        FormatCase{"NoPlaceholder", "plain", {1}, "plain"},
        FormatCase{"MissingValueIsNull", "[{0}]", {nullptr}, "[null]"},
        FormatCase{"TruthAndNumber", "{0} {1}", {true, 1.5}, "True 1.5"},
        FormatCase{"PluralOfOne", "block{IsPlural(0):\"s\"}", {1}, "block"},
        FormatCase{"PluralOfTwo", "block{IsPlural(0):\"s\"}", {2}, "blocks"},
        FormatCase{"PluralFromText", "block{IsPlural(0):s}", {"7"}, "blocks"},
        FormatCase{"NotPlural", "{IsNotPlural(0):one}{IsNotPlural(1):many}", {1, 2}, "one"},
        FormatCase{"Pair", "{IsPair(0):pair}|{IsPair(1):pair}", {2, 3}, "pair|"},
        FormatCase{"ArgumentsWithSpaces", "{IsPlural( 1 , 0 ):x}", {0, 5}, "x"},
        FormatCase{"LoneQuoteKept", "{IsPair(0):\"}", {2}, "\""},
        FormatCase{"ChosenTextExpandedNextPass", "{IsPlural(0):\"{0} blocks\"}", {4}, "4 blocks"},
        FormatCase{"ValueExpandedNextPass", "{0}!", {"{1} and {1}", "x"}, "x and x!"},
        FormatCase{"IndexOutsideValues", "{5}", {1, 2}, "key: {5}, data: 1, 2"},
        FormatCase{"UnclosedBracket", "a {0", {1}, "key: a {0, data: 1"},
        FormatCase{"UnknownFormat", "{name}", {1}, "key: {name}, data: 1"},
        FormatCase{"UnknownFunction", "{IsMany(0):x}", {1}, "key: {IsMany(0):x}, data: 1"},
        FormatCase{"ValueNotInteger", "{IsPlural(0):x}", {"many"}, "key: {IsPlural(0):x}, data: many"},
        FormatCase{"ArgumentNotInteger", "{IsPlural(a):x}", {1}, "key: {IsPlural(a):x}, data: 1"},
        FormatCase{"SelfReferenceHitsPassLimit", "{0}", {"{0}"}, "key: {0}, data: {0}"},
        FormatCase{"MissingValueInFallback", "{3}", {nullptr, 1}, "key: {3}, data: null, 1"}),
    [](const ::testing::TestParamInfo<FormatCase>& row) { return row.param.name; });

// Value i points at value i + 1, the last is "end": filling "{0}" takes links + 1 passes.
FormatValues Chain(int links) {
    FormatValues values;
    // Chain(2) gives "{1}", "{2}", "end", so "{0}" turns into "{1}", then "{2}", then "end": three
    // passes for two links.
    for (int i = 1; i <= links; ++i) {
        values.emplace_back("{" + std::to_string(i) + "}");
    }
    values.emplace_back("end");
    return values;
}

TEST(LocalizationFormatter, PassLimitIsTestedBeforeTheTextIsDone) {
    OpenLogChannels channels{{"Localization"}, LogLevel::Warn};
    LogCapture log;
    // Eight links take nine passes, the most that still succeeds.
    EXPECT_EQ(LocalizationFormatter::Format("{0}", Chain(8)), "end");
    // The tenth pass leaves "end", but the limit is checked first.
    EXPECT_EQ(LocalizationFormatter::Format("{0}", Chain(9)).rfind("key: {0}, data: {1}, {2}", 0), 0u);
}

// Eight self-references in one value multiply the text by eight in every pass: without a
// bound the tenth pass needs gigabytes.
TEST(LocalizationFormatter, AValueThatMultipliesItselfFailsAtOnce) {
    OpenLogChannels channels{{"Localization"}, LogLevel::Warn};
    LogCapture log;
    // Pass n leaves 8^n placeholders of three characters each: 8, then 64, then 512. The tenth
    // would hold about 1.07 billion of them, some 3.2 GB, so the pass limit alone is not enough
    // and the length needs its own bound.
    std::string repeated;
    for (int i = 0; i < 8; ++i) {
        repeated += "{0}";
    }
    const std::string formatted = LocalizationFormatter::Format("{0}", FormatValues{repeated});
    // The fallback is built from the text as passed in, not from the partly expanded one, so it
    // stays short.
    EXPECT_EQ(formatted, "key: {0}, data: " + repeated);
    const std::vector<LoggedLine> lines = log.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("grows beyond"), std::string::npos);
}

TEST(LocalizationFormatter, FailureIsLoggedAsWarningWithTheCause) {
    OpenLogChannels channels{{"Localization"}, LogLevel::Warn};
    LogCapture log;
    EXPECT_EQ(LocalizationFormatter::Format("{5} left", FormatValues{1, nullptr}),
              "key: {5} left, data: 1, null");
    const std::vector<LoggedLine> lines = log.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].severity, engine::LogSeverity::Warning);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the cause after "Error: " open. The log joins the values as "1,null", without the
    // space that the returned string has.
    EXPECT_EQ(
        lines[0].text.rfind(
            "[LOCALIZATION] Error formatting key \"{5} left\" with data \"1,null\". It will return key: "
            "\"key\", data: \"data\" string for debugging. Error: ",
            0),
        0u);
}

// Keeps what reaches the analytics command group.
class AnalyticsRecorder : public Subsystem {
public:
    // Registering the group's type makes the facade send the commands of that group to this
    // subsystem.
    void AddSupportedCommandGroups() override { Commands.emplace_back(typeid(AnalyticsCommands)); }
    std::any ExecuteCommand(const Command& command, const std::any& parameters) override {
        // Commands are told apart by address, so the shared AnalyticsCommands object must be the
        // one executed. The any_cast throws if the parameters have another type.
        if (&command == &AnalyticsCommands::LogException) {
            exceptions.push_back(std::any_cast<LogExceptionParameters>(parameters));
        }
        return {};
    }
    std::vector<LogExceptionParameters> exceptions;
};

TEST(LocalizationFormatter, FailureIsReportedToAnalytics) {
    OpenLogChannels channels{{"Localization"}, LogLevel::Warn};
    LogCapture log;
    // The facade is a single global instance: it is created before the formatter runs and removed
    // at the end so that later tests start without it.
    Facade::CreateInstance();
    auto& analytics = Facade::Instance()->AddSystem<AnalyticsRecorder>();
    LocalizationFormatter::Format("{x}", FormatValues{});
    ASSERT_EQ(analytics.exceptions.size(), 1u);
    EXPECT_EQ(analytics.exceptions[0].path, "LogExceptionParameters.Format");
    try {
        // A stored exception can be read only by rethrowing it. Its message must equal the logged
        // line without the tag, so both reports carry the same text.
        std::rethrow_exception(analytics.exceptions[0].exception);
    } catch (const std::exception& failure) {
        EXPECT_EQ(log.TakeLines().at(0).text, std::string("[LOCALIZATION] ") + failure.what());
    }
    Facade::RemoveInstance();
}

TEST(LocalizationFormatter, PassLimitNamesItself) {
    OpenLogChannels channels{{"Localization"}, LogLevel::Warn};
    LogCapture log;
    // The value refers to itself but the text stays three characters long, so it is the pass limit
    // that stops it and not the bound on length.
    LocalizationFormatter::Format("{0}", FormatValues{"{0}"});
    const std::vector<LoggedLine> lines = log.TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(
        lines[0].text.find("Error: Max iteration number reached. Recursive call in the format string is too "
                           "deep."),
        std::string::npos);
}

// A lone value can be passed without wrapping it in FormatValues.
TEST(LocalizationFormatter, SingleValueForms) {
    EXPECT_EQ(LocalizationFormatter::Format("{0}m", 7), "7m");
    EXPECT_EQ(LocalizationFormatter::Format("Hi {0}", std::string_view("Ann")), "Hi Ann");
}

} // namespace
