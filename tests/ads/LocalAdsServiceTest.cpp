#include "platform/AdsService.hpp"
#include "platform/PlatformContext.hpp"
#include "platform/PlatformLog.hpp"
#include "support/TempFolder.hpp"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Holds the delayed work until the test runs it, as the main loop would later.
class LocalAdsServiceTest : public ::testing::Test {
protected:
    LocalAdsServiceTest() {
        platform::SetLogSink(
            [this](platform::LogLevel, std::string_view line) { logLines.emplace_back(line); });
    }
    // The sink writes into this fixture's list, so it has to be removed before the fixture goes. A
    // line logged afterwards would reach a destroyed object.
    ~LocalAdsServiceTest() override { platform::SetLogSink({}); }
    platform::PlatformContext platformContext;

    // The service is built directly in the caller's variable. Its scheduler refers to the fixture,
    // which outlives the services made in a test body.
    platform::LocalAdsService Make() {
        return platform::LocalAdsService(
            {"secret-sdk-key", std::chrono::milliseconds(1500), folder / "ads.jsonl"},
            [this](std::chrono::milliseconds delay, std::function<void()> work) {
                delays.push_back(delay);
                pending.push_back(std::move(work));
            });
    }
    void RunPending() {
        // The list is emptied before the work runs. Work that schedules more work then adds to a
        // fresh list, which waits for the next call and does not disturb this loop.
        for (auto& work : std::exchange(pending, {})) {
            work();
        }
    }
    std::string FileText() const {
        std::ifstream in(folder / "ads.jsonl");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TempFolder folder{"tallyworks-ads"};
    std::vector<std::chrono::milliseconds> delays;
    std::vector<std::function<void()>> pending;
    std::vector<std::string> logLines;
};

TEST_F(LocalAdsServiceTest, LoadsFillAfterTheDelayAndShowsFinishAtOnceWithTheReward) {
    platform::LocalAdsService service = Make();
    bool started = false;
    service.Initialize([&](bool succeeded) { started = succeeded; });
    platform::AdLoadResult loaded;
    service.Load(platform::AdFormat::Rewarded, "rewarded_main",
                 [&](const platform::AdLoadResult& r) { loaded = r; });
    EXPECT_FALSE(started) << "never inside the call";
    RunPending();
    EXPECT_TRUE(started);
    EXPECT_TRUE(loaded.filled);
    EXPECT_EQ(loaded.network, "local");
    // Starting is queued with no delay and the load with the configured 1500 ms. The fixture
    // records delays but does not wait for them, so both run in the same pass.
    EXPECT_THAT(delays, ElementsAre(std::chrono::milliseconds(0), std::chrono::milliseconds(1500)));

    std::vector<std::string> order;
    service.Show(platform::AdFormat::Rewarded, "rewarded_main", "daily",
                 {[&] { order.emplace_back("displayed"); },
                  {},
                  [&] { order.emplace_back("reward"); },
                  [&] { order.emplace_back("hidden"); }});
    // One pass delivers all the callbacks. Without a presenter a show counts as watched to its
    // end, hence the reward.
    RunPending();
    EXPECT_THAT(order, ElementsAre("displayed", "reward", "hidden"));
}

TEST_F(LocalAdsServiceTest, RecordsEveryCallWithoutTheKey) {
    {
        platform::LocalAdsService service = Make();
        service.Initialize([](bool) {});
        service.Load(platform::AdFormat::Banner, "banner_main", [](const platform::AdLoadResult&) {});
        service.ShowBanner("banner_main");
        service.ShowAudioAd("odeeo", "gameplay", {}, [](bool) {});
        // Initialize is recorded too, which makes four.
        EXPECT_EQ(service.Calls().size(), 4U);
    }
    RunPending();
    const std::string text = FileText();
    EXPECT_THAT(text, HasSubstr(R"("kind":"load")"));
    // The closing brace is part of the match, so it also pins the unit as the last field of the
    // record.
    EXPECT_THAT(text, HasSubstr(R"("format":"banner","unit":"banner_main"})"));
    EXPECT_THAT(text, HasSubstr(R"("kind":"audio_show")"));
    EXPECT_THAT(text, HasSubstr(R"("provider":"odeeo","placement":"gameplay"})"));
    // Make hands this key to the service, so its absence here, and from the log lines below, shows
    // that it was left out.
    EXPECT_THAT(text, Not(HasSubstr("secret-sdk-key")));
    for (const std::string& line : logLines) {
        EXPECT_THAT(line, Not(HasSubstr("secret-sdk-key")));
    }
}

TEST_F(LocalAdsServiceTest, NothingAnswersOnceTheServiceIsGone) {
    bool answered = false;
    {
        platform::LocalAdsService service = Make();
        service.Initialize([&](bool) { answered = true; });
    }
    // The queued work still runs after the service is destroyed. It has to notice that and drop
    // the answer without touching the old object.
    RunPending();
    EXPECT_FALSE(answered);
}

// Keeps each card up until the test closes it, as a player would.
struct CardsUpPresenter final : platform::IAdPlaceholderPresenter {
    void ShowFullScreen(platform::AdFormat format, const std::string& placement, Closed closed) override {
        cards.push_back({format, placement, std::move(closed)});
    }
    void SetBannerShown(bool shown) override { bannerStates.push_back(shown); }

    struct Card {
        platform::AdFormat format;
        std::string placement;
        Closed closed;
    };
    std::vector<Card> cards;
    std::vector<bool> bannerStates;
};

TEST_F(LocalAdsServiceTest, WithAPresenterAShowLastsUntilItsCardGoesAndOnlyAFullShowRewards) {
    platform::LocalAdsService service = Make();
    CardsUpPresenter presenter;
    service.SetPresenter(&presenter);
    struct Case {
        bool ranToEnd;
        std::vector<std::string> order;
    };
    for (const Case& c :
         {Case{true, {"displayed", "reward", "hidden"}}, Case{false, {"displayed", "hidden"}}}) {
        std::vector<std::string> order;
        service.Show(platform::AdFormat::Rewarded, "rewarded_main", "daily",
                     {[&] { order.emplace_back("displayed"); },
                      {},
                      [&] { order.emplace_back("reward"); },
                      [&] { order.emplace_back("hidden"); }});
        // The card is put up by queued work, not inside Show.
        RunPending();
        ASSERT_EQ(presenter.cards.size(), 1U);
        EXPECT_EQ(presenter.cards[0].placement, "daily");
        EXPECT_THAT(order, ElementsAre("displayed")) << "nothing more while the card is up";
        // The callback is taken out and the list emptied before the call, so a card added during
        // it would not collide with this one, and the next case again finds exactly one.
        auto closed = std::move(presenter.cards[0].closed);
        presenter.cards.clear();
        closed(c.ranToEnd);
        EXPECT_EQ(order, c.order) << "ran to end: " << c.ranToEnd;
    }
}

// Units are tracked one by one, but the presenter hears of the strip as a whole. Adding banner_b
// changes nothing, hiding banner_a leaves banner_b up, hiding banner_b sends false, and hiding it
// again is silent.
TEST_F(LocalAdsServiceTest, TheBannerStripShowsWhileAnyBannerUnitDoes) {
    platform::LocalAdsService service = Make();
    CardsUpPresenter presenter;
    service.ShowBanner("banner_a");
    service.SetPresenter(&presenter);
    service.ShowBanner("banner_b");
    service.HideBanner("banner_a");
    service.HideBanner("banner_b");
    service.HideBanner("banner_b");
    EXPECT_THAT(presenter.bannerStates, ElementsAre(true, false))
        << "told of the banner already up when it arrives, and once of the last one going";
}

TEST_F(LocalAdsServiceTest, ACardClosedAfterTheServiceIsGoneAnswersNothing) {
    // Declared outside the block so that the card, and the callback it holds, outlive the service.
    CardsUpPresenter presenter;
    bool hidden = false;
    {
        platform::LocalAdsService service = Make();
        service.SetPresenter(&presenter);
        service.Show(platform::AdFormat::Interstitial, "inter_main", "ad_break",
                     {{}, {}, {}, [&] { hidden = true; }});
        RunPending();
    }
    ASSERT_EQ(presenter.cards.size(), 1U);
    presenter.cards[0].closed(true);
    EXPECT_FALSE(hidden);
}

} // namespace
