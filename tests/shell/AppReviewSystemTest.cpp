/*
 * Drives the rating prompt from the request through its delay, the choice of stars and what
 * follows, with a store double that answers synchronously. The fixture wires one service to
 * variables, events and lambdas it owns. Tests set the level, step frames and invoke the star
 * event, then read the state on top and what was stored, opened or rated. The service is
 * constructed before the JSON resource is written, so the configuration can only take effect from
 * Initialize on.
 */
#include "shell/AppReviewSystem.hpp"

#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/StoreReview.hpp"
#include "ui/UiStateFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace shelltest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A store whose review request answers at once, failing or not.
class FakeStoreReview : public platform::IStoreReview {
public:
    // The flag handed to the callback is true for failure, not for success, and the callback has
    // already run by the time this returns.
    bool RequestReviewFlow(std::function<void(bool)> done) override {
        done(fails);
        return true;
    }
    void LaunchReviewFlow() override { ++launched; }
    bool fails = false;
    int launched = 0;
};

class AppReviewSystemTest : public UiStateFixture {
protected:
    AppReviewSystemTest() {
        // The delay of 0.5 has to run out after the 20th frame and by the 35th, since the tests
        // look on both sides of it.
        WriteResource(
            "GameConfig_AppReview",
            R"({"delay": 0.5, "useBack": false, "storeLink_android": "https://store.example/app"})");
        game.Activate();
        service.Initialize();
    }
    void TearDown() override {
        // Comes first, so the service is reset before the base fixture starts its own teardown.
        service.Reset();
        UiStateFixture::TearDown();
    }

    UIStatePopup ask{"AppReview", &ui};
    UIStatePopup feedback{"Feedback", &ui};
    BoolVariable reviewed{"reviewed", false};
    IntEvent stars;
    // The dividing count: 3 stars lead to the feedback popup and 4 to the store, so a rating equal
    // to it counts as enough.
    IntVariable reviewStars{"review_stars", 4};
    IntArrayVariable shown{"shown", {}};
    IntArrayVariable levels{"levels", {5, 10}};
    IntVariable level{"level", 5};
    FakeStoreReview store;
    std::vector<std::string> opened;
    std::vector<int> rated;
    // Declared last because its wiring takes the addresses of the members above. Members are
    // destroyed in reverse order, so the service goes before what it points at.
    AppReviewSystem service{{.wasAppReviewed = &reviewed,
                             .starsSelectedEvent = &stars,
                             .reviewPopupStars = &reviewStars,
                             .reviewPopupShown = &shown,
                             .reviewAskState = &ask,
                             .feedbackState = &feedback,
                             .levels = &levels,
                             .currentLevel = &level,
                             .willShow = nullptr,
                             .storeReview = &store,
                             .openUrl =
                                 [this](std::string_view url) {
                                     opened.emplace_back(url);
                                     return true;
                                 },
                             .storePageUrl = {},
                             .sendAppReviewEvent = [this](int given) { rated.push_back(given); }}};
};

TEST_F(AppReviewSystemTest, AsksOncePerListedLevelAfterItsDelay) {
    service.AskForReview();
    EXPECT_TRUE(service.InAppReviewFlow());
    StepFrames(20);
    EXPECT_EQ(ui.CurrentState(), &game) << "not before the delay";
    StepFrames(15);
    EXPECT_EQ(ui.CurrentState(), &ask);
    // The level is recorded once the popup is up, and this record is what turns down the second
    // ask at level 5 below.
    EXPECT_THAT(shown.Value(), ElementsAre(5));

    ui.ClearAllPopups();
    service.AskForReview();
    EXPECT_FALSE(service.InAppReviewFlow()) << "asked at this level already: waiting ends at once";
    level.SetValue(6);
    service.AskForReview();
    EXPECT_FALSE(service.InAppReviewFlow()) << "not a listed level";
}

TEST_F(AppReviewSystemTest, FewStarsOpenTheFeedbackAndEndTheAsk) {
    service.AskForReview();
    StepFrames(35);
    stars.Invoke(3);
    Step();
    EXPECT_EQ(ui.CurrentState(), &feedback);
    EXPECT_FALSE(service.InAppReviewFlow()) << "whoever waits for the ask goes on";
    EXPECT_THAT(rated, ElementsAre(3));
    EXPECT_FALSE(reviewed.Value());
    ui.OnBack();
    Step();
    EXPECT_EQ(ui.CurrentState(), &game) << "back returns to what was under the ask";
}

TEST_F(AppReviewSystemTest, EnoughStarsGoToTheStoreReviewOrItsPageWhenThatFails) {
    for (const bool fails : {false, true}) {
        store.fails = fails;
        service.AskForReviewForced();
        Step();
        stars.Invoke(4);
        StepFrames(2);
        EXPECT_TRUE(reviewed.Value());
        EXPECT_NE(ui.CurrentState(), &ask) << "the popups are cleared";
        // Cleared so that the second round has to set the flag itself; otherwise its check would
        // pass on the value left by the first.
        reviewed.SetValue(false);
    }
    EXPECT_EQ(store.launched, 1);
    // One launch and one opened address over two rounds: the failing request went to the
    // configured store link instead of the store's own flow.
    EXPECT_THAT(opened, ElementsAre("https://store.example/app"));
    EXPECT_THAT(rated, ElementsAre(4, 4));
}

} // namespace
} // namespace shelltest
