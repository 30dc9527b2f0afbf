/*
 * Checks how remote configuration values are layered, fetched and activated, and how their text
 * converts to other types. The fixture writes a defaults file and an override file, and gives the
 * service a fake HTTP client and a queue that the test runs by hand. A fetch with an address
 * therefore goes through fixed steps: start it, answer the recorded request, run the queue to
 * deliver the result, then activate to make the values visible. Without an address the override
 * file alone serves as the source.
 */
#include "platform/RemoteConfigService.hpp"

#include "platform/PreferenceTestSupport.hpp"
#include "platform/TestMainQueue.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace platform {
namespace {

using namespace std::chrono_literals;

void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class RemoteConfigTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
    test::TestMainQueue queue;
    FakeHttpClient http;

    RemoteConfigTest() {
        // The names show which layer wins: a is only in the defaults, b is also in the override
        // file, and c is in both and can be set by a reply as well.
        WriteFile(folder / "defaults.json",
                  R"({"a":"default-a","b":"default-b","c":"default-c","n":5,"rec":{"x":1}})");
        WriteFile(folder / "remote_config.json", R"({"b":"override-b","c":"override-c"})");
    }

    std::unique_ptr<LocalRemoteConfigService> Make(std::string address = {}) {
        return std::make_unique<LocalRemoteConfigService>(RemoteConfigSettings{folder / "defaults.json",
                                                                               folder / "remote_config.json",
                                                                               std::move(address), 200ms},
                                                          http, queue.Poster());
    }

    // Runs Fetch and returns its result once delivered.
    std::optional<bool> FetchNow(IRemoteConfigService& config, std::chrono::seconds cacheAge = 0s) {
        // Stays empty if the callback has not run, so a result that never came differs from a
        // failed fetch. No request is answered here, so this suits fetches that finish without a
        // reply: those with no address or served from the cache.
        std::optional<bool> result;
        config.Fetch(cacheAge, [&](bool ok) { result = ok; });
        queue.RunQueued();
        return result;
    }

    bool ActivateNow(IRemoteConfigService& config) {
        std::optional<bool> result;
        config.Activate([&](bool activated) { result = activated; });
        queue.RunQueued();
        // Throws if the callback did not run, so a lost callback fails the test instead of passing
        // for false.
        return result.value();
    }
};

TEST_F(RemoteConfigTest, LayersBecomeVisibleOnlyAfterActivate) {
    auto config = Make("http://config.test/values");
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::NoFetchYet);
    EXPECT_EQ(config->GetString("b"), "default-b");
    EXPECT_EQ(config->GetString("n"), "5") << "non-string defaults read as their JSON text";
    EXPECT_EQ(config->GetString("rec"), R"({"x":1})");
    EXPECT_EQ(config->GetString("missing"), "");

    std::optional<bool> fetched;
    config->Fetch(0s, [&](bool ok) { fetched = ok; });
    // The request has been sent but not answered, so the callback has not run and the status is
    // still open.
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Pending);
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(http.Requests()[0].request.url, "http://config.test/values");
    // Leaves out b, so the override must show through, and brings a boolean and a null, which read
    // as the text true and as an empty string.
    http.RespondOk(0, R"({"c":"remote-c","d":true,"e":null})");
    queue.RunQueued();
    EXPECT_EQ(fetched, true);
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(config->GetString("c"), "default-c") << "fetched values wait for Activate";

    EXPECT_TRUE(ActivateNow(*config));
    EXPECT_EQ(config->GetString("a"), "default-a");
    EXPECT_EQ(config->GetString("b"), "override-b");
    EXPECT_EQ(config->GetString("c"), "remote-c");
    EXPECT_EQ(config->GetString("d"), "true");
    EXPECT_EQ(config->GetString("e"), "");
    EXPECT_FALSE(ActivateNow(*config)) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, WithoutAddressTheOverrideFileIsTheRemoteSource) {
    auto config = Make();
    EXPECT_EQ(FetchNow(*config), true);
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_TRUE(ActivateNow(*config));
    EXPECT_EQ(config->GetString("b"), "override-b");
}

TEST_F(RemoteConfigTest, FailedFetchKeepsValuesAndGivesItsReason) {
    struct Case {
        const char* name;
        const char* overrideFile;
        std::optional<HttpResponse> reply;
        FetchFailureReason reason;
    };
    // A value nested this deep overflowed the stack when it was dumped.
    const std::string deep = "{\"b\":" + std::string(70000, '[') + std::string(70000, ']') + "}";
    // The table keeps a plain pointer into deep, so that string has to outlive it. A case without
    // a reply answers no request and still expects a result, which means that a bad override file
    // must end the fetch by itself.
    const Case cases[] = {
        {"malformed override file", "{\"b\": oops", std::nullopt, FetchFailureReason::Invalid},
        {"deeply nested override file", deep.c_str(), std::nullopt, FetchFailureReason::Invalid},
        {"deeply nested reply", "{}", HttpResponse{200, deep, {}}, FetchFailureReason::Invalid},
        {"override is not an object", "[1,2]", std::nullopt, FetchFailureReason::Invalid},
        {"malformed reply", "{}", HttpResponse{200, "{\"c\":", {}}, FetchFailureReason::Invalid},
        {"reply is not an object", "{}", HttpResponse{200, "\"text\"", {}}, FetchFailureReason::Invalid},
        {"too many requests", "{}", HttpResponse{429, "{}", {}}, FetchFailureReason::Throttled},
        {"server error", "{}", HttpResponse{500, "{}", {}}, FetchFailureReason::Error},
        {"no reply", "{}", HttpResponse{0, {}, "timed out"}, FetchFailureReason::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / "remote_config.json", c.overrideFile);
        auto config = Make("http://config.test/values");
        // The fake client is shared by all cases and keeps earlier requests, so the new one is
        // found at the count taken before the fetch.
        const std::size_t before = http.Requests().size();
        std::optional<bool> fetched;
        config->Fetch(0s, [&](bool ok) { fetched = ok; });
        if (c.reply) {
            ASSERT_EQ(http.Requests().size(), before + 1);
            http.Respond(before, *c.reply);
        }
        queue.RunQueued();
        EXPECT_EQ(fetched, false);
        EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(config->Info().lastFetchFailureReason, c.reason);
        EXPECT_FALSE(ActivateNow(*config));
        // A failed fetch must not leave anything half applied, so the default stays visible.
        EXPECT_EQ(config->GetString("b"), "default-b");
    }
}

TEST_F(RemoteConfigTest, MalformedDefaultsGiveEmptyValuesWithoutCrashing) {
    WriteFile(folder / "defaults.json", "{not json");
    auto config = Make();
    EXPECT_EQ(config->GetString("a"), "");
    // Unreadable defaults do not spoil the fetch, because the override file is still valid.
    EXPECT_EQ(FetchNow(*config), true);
}

TEST_F(RemoteConfigTest, RecentSuccessIsServedFromCacheWithinTheCacheAge) {
    auto config = Make("http://config.test/values");
    config->Fetch(0s, [](bool) {});
    http.RespondOk(0, R"({"c":"first"})");
    queue.RunQueued();

    // The result arrives although no second request is answered: the first success is younger than
    // 3600 seconds.
    EXPECT_EQ(FetchNow(*config, 3600s), true);
    EXPECT_EQ(http.Requests().size(), 1u);

    config->Fetch(0s, [](bool) {});
    EXPECT_EQ(http.Requests().size(), 2u) << "a cache age of zero always fetches";
}

TEST_F(RemoteConfigTest, FetchDuringAFetchWaitsForItsResult) {
    auto config = Make("http://config.test/values");
    int results = 0;
    config->Fetch(0s, [&](bool ok) { results += ok ? 1 : 0; });
    config->Fetch(0s, [&](bool ok) { results += ok ? 1 : 0; });
    // The second call joins the open request instead of sending another.
    EXPECT_EQ(http.Requests().size(), 1u);
    http.RespondOk(0, "{}");
    queue.RunQueued();
    // One reply has to serve both callers, each callback adding 1.
    EXPECT_EQ(results, 2);
}

TEST_F(RemoteConfigTest, DestroyedServiceDropsItsFetch) {
    auto config = Make("http://config.test/values");
    bool called = false;
    config->Fetch(0s, [&](bool) { called = true; });
    config.reset();
    EXPECT_FALSE(http.RespondOk(0, "{}")) << "the request was cancelled";
    // Runs whatever is still queued, so a callback posted before the service went away would show
    // up here.
    queue.RunQueued();
    EXPECT_FALSE(called);
}

TEST(RemoteConfigValueTest, TextConvertsLikeTheHostedService) {
    struct Case {
        const char* text;
        std::int64_t asInt;
        double asDouble;
        bool asBool;
    };
    // 3000000000 is above 2147483647, the largest signed 32-bit number, so integers need 64 bits.
    // 1.5 and 1e3 are numbers only as doubles and give 0 as integers, without being cut or
    // rounded. Among the numbers listed only 1 is true: 42 and 2 are false although they are not
    // zero. Blanks around the text and the case of the letters do not matter.
    const Case cases[] = {
        {"42", 42, 42.0, false}, {" -7 ", -7, -7.0, false}, {"3000000000", 3000000000, 3e9, false},
        {"1.5", 0, 1.5, false},  {"1e3", 0, 1000.0, false}, {"1", 1, 1.0, true},
        {"true", 0, 0.0, true},  {" TRUE ", 0, 0.0, true},  {"yes", 0, 0.0, true},
        {"On", 0, 0.0, true},    {"false", 0, 0.0, false},  {"2", 2, 2.0, false},
        {"", 0, 0.0, false},     {"abc", 0, 0.0, false},
    };
    FakeRemoteConfigService config;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        config.SetValue("k", c.text);
        EXPECT_EQ(config.GetInt64("k"), c.asInt);
        EXPECT_DOUBLE_EQ(config.GetDouble("k"), c.asDouble);
        EXPECT_EQ(config.GetBool("k"), c.asBool);
    }
}

} // namespace
} // namespace platform
