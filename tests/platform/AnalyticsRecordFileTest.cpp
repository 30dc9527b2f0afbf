/*
 * Drives three local sinks through their public calls and then reads the files they wrote, one
 * JSON object per line. Parsing into ordered_json keeps the members in file order, so the tests
 * can compare names as a sequence, along with value types and the number of records. The sinks
 * also keep what they received in memory, which is checked beside the file. Every test works in
 * its own temporary folder.
 */
#include "platform/AnalyticsService.hpp"
#include "platform/AttributionService.hpp"
#include "platform/CrashReportingService.hpp"
#include "platform/Json.hpp"
#include "platform/PreferenceTestSupport.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace platform {
namespace {

using nlohmann::ordered_json;

std::vector<ordered_json> ReadLines(const std::filesystem::path& path) {
    std::vector<ordered_json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // parse throws on text that is not JSON, so a half-written or blank line fails the test
        // and is not skipped.
        lines.push_back(ordered_json::parse(line));
    }
    return lines;
}

std::vector<std::string> MemberNames(const ordered_json& object) {
    std::vector<std::string> names;
    for (const auto& item : object.items()) {
        names.push_back(item.key());
    }
    return names;
}

using Names = std::vector<std::string>;

// Each sink's file, read back line by line: members in the documented order, values typed.
TEST(AnalyticsRecordFileTest, AnalyticsLinesKeepMemberAndParameterOrder) {
    testing::TempFolder folder;
    const auto file = folder / std::string(LocalAnalyticsService::kFileName);
    {
        LocalAnalyticsService analytics(file);
        // zeta, alpha, mid is not alphabetical: a container that sorts keys would give alpha, mid,
        // zeta and fail the checks on order.
        analytics.LogEvent("merge",
                           {{"zeta", std::string("text")}, {"alpha", std::int64_t{5}}, {"mid", 0.5}});
        // An absent value becomes a JSON null in the line, and the property is no event, so Events
        // still holds one entry.
        analytics.SetUserProperty("split_test_name", std::nullopt);
        ASSERT_EQ(analytics.Events().size(), 1u);
        EXPECT_EQ(std::get<std::int64_t>(analytics.Events()[0].parameters[1].value), 5);
    }
    // The first service is gone by the end of its block; a second on the same path must add a
    // third line and keep the first two.
    LocalAnalyticsService reopened(file);
    reopened.LogEvent("second", {});

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u) << "appends across runs";
    EXPECT_EQ(MemberNames(lines[0]), (Names{"kind", "time", "name", "parameters"}));
    EXPECT_EQ(MemberNames(lines[0]["parameters"]), (Names{"zeta", "alpha", "mid"}));
    EXPECT_TRUE(lines[0]["parameters"]["alpha"].is_number_integer());
    EXPECT_TRUE(lines[0]["parameters"]["mid"].is_number_float());
    EXPECT_EQ(lines[0]["name"], "merge");
    EXPECT_EQ(MemberNames(lines[1]), (Names{"kind", "time", "name", "value"}));
    EXPECT_TRUE(lines[1]["value"].is_null());
    EXPECT_EQ(lines[2]["parameters"], ordered_json::object());
    EXPECT_EQ(lines[0]["time"].get<std::string>().back(), 'Z') << "times are UTC";
}

TEST(AnalyticsRecordFileTest, CrashReportsCarryTheKeysAndUserOfTheirMoment) {
    testing::TempFolder folder;
    const auto file = folder / std::string(LocalCrashReportingService::kFileName);
    LocalCrashReportingService crashes(file);
    crashes.Log("Time json: {}");
    crashes.SetCustomKey("idfa", "0000");
    crashes.SetUserId("user-1");
    // The exception line takes the user and keys as they stand now. The later change to the key
    // adds a fifth line and updates CustomKeys but leaves the 0000 already recorded.
    crashes.RecordException({"FormatException", "bad date", "at Parse()"});
    crashes.SetCustomKey("idfa", "1111");

    // Read while the service is still alive, so each record has to reach the file without waiting
    // for the destructor.
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(MemberNames(lines[0]), (Names{"kind", "time", "message"}));
    EXPECT_EQ(MemberNames(lines[1]), (Names{"kind", "time", "key", "value"}));
    EXPECT_EQ(MemberNames(lines[2]), (Names{"kind", "time", "user_id"}));
    EXPECT_EQ(MemberNames(lines[3]),
              (Names{"kind", "time", "type", "message", "stack", "user_id", "custom_keys"}));
    EXPECT_EQ(lines[3]["user_id"], "user-1");
    EXPECT_EQ(lines[3]["custom_keys"]["idfa"], "0000");
    EXPECT_EQ(crashes.CustomKeys().at("idfa"), "1111");
    EXPECT_EQ(crashes.LogLines(), (Names{"Time json: {}"}));
    ASSERT_EQ(crashes.Exceptions().size(), 1u);
    EXPECT_EQ(crashes.Exceptions()[0].type, "FormatException");
}

TEST(AnalyticsRecordFileTest, AttributionRecordsNeverShowCredentials) {
    testing::TempFolder folder;
    // Created before the service so that lines logged during its construction are searched too.
    testing::LogCapture log;
    const auto file = folder / std::string(LocalAttributionService::kFileName);
    LocalAttributionService attribution({"dev-key-secret", "app-id-secret"},
                                        "00000000-0000-0000-0000-000000000000", file);
    attribution.TrackEvent("af_purchase", {{"af_currency", "EUR"}, {"af_revenue", "1.99"}});
    attribution.TrackAdRevenue(
        {"applovin_exchange", "AppLovin MAX", "USD", 0.012, {{"ad_unit", "u1"}, {"source", "s"}}});

    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(MemberNames(lines[0]), (Names{"kind", "time", "name", "values"}));
    EXPECT_EQ(MemberNames(lines[0]["values"]), (Names{"af_currency", "af_revenue"}));
    EXPECT_EQ(MemberNames(lines[1]),
              (Names{"kind", "time", "network", "mediation_network", "currency", "revenue", "extra"}));
    EXPECT_DOUBLE_EQ(lines[1]["revenue"].get<double>(), 0.012);
    EXPECT_EQ(attribution.AdRevenues().at(0).extra.at(1).first, "source");

    // Searches the raw text because the member checks above would miss a credential placed inside
    // a value.
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* secret : {"dev-key-secret", "app-id-secret"}) {
        EXPECT_EQ(text.find(secret), std::string::npos);
        EXPECT_FALSE(log.Contains(secret));
    }
}

} // namespace
} // namespace platform
