#include "AppFlowFixture.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/InputField.hpp"
#include "platform/Json.hpp"
#include "support/HttpTestServer.hpp"

#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <limits>
#include <thread>

// The popups a move may raise beside the unlock and the level-up, the rate-me question
// with its two roads, the support form's post, and the privacy consent of the main menu.
namespace apptest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kReviewUrl = "https://store.example/review";
constexpr const char* kStorePageUrl = "https://store.example/app";

// Two 1024s at the top left make 2048, the block at which the spawn values move on.
// A 2048 under them makes 4096 with the new one.
const Powers kTo2048{{10, 10, 3, 4, 3}, {1, 11, 1, 1, 6}, {3, 4, 3, 4, 3}, {5, 6, 5, 6, 5},
                     {3, 4, 3, 4, 3},   {5, 6, 5, 6, 5},  {2, 2, 3, 4, 3}};

class PopupsFlowTest : public AppFlowFixture {
protected:
    void WriteSettings(const std::string& json) { std::ofstream(data.File("settings.json")) << json; }

    // A game in progress whose best block so far is 1024, on the game screen.
    void PlayTowards2048() {
        root->Board().allTimeMaxBlockValue.SetValue(10);
        root->Board().persistentAllTimeMaxBlockValue.SetValue(10);
        root->Shell().game.Activate();
        ContinueWith(kTo2048);
    }
    void MakeThe2048() { Chain({{0, 0}, {0, 1}}); }
    void MakeThe4096() { Chain({{0, 1}, {1, 1}}); }

    // Answers every queued popup with the back key, as its button would, until `until`
    // opens or play goes on.
    void AnswerPopupsUntil(const UIStateBase* until) {
        StepUntil(
            [&] {
                if (Current() == until) {
                    return true;
                }
                if (UIStatePopup::Is(Current()) && Current() != &root->Shell().emptyPopup) {
                    StepFor(0.3); // its fade-in
                    engine.Pointer().PushBackKey();
                    StepFor(0.1);
                    return Current() == until;
                }
                return State() == GameState::ReadyForInput && Current() == &root->Shell().emptyPopup;
            },
            10.0);
    }

    // Rate-me's other conditions hold; play time decides.
    void ReadyForRateMeAfter(int seconds) {
        root->Progress().stats.highCombosCount.SetValue(1);
        root->Progress().rateMeTimePassed.SetValue(0);
        root->Popups().rateMeMinTimePassed.SetValue(seconds);
    }
    // From the unlock of 2048 through the spawn values' popups to the rate popup.
    void ReachTheRatePopup() {
        AnswerPopupsUntil(&root->Popups().rateMePopup);
        ASSERT_EQ(Current(), &root->Popups().rateMePopup);
        StepFor(0.3);
    }

    std::vector<std::int64_t> Ratings() {
        std::vector<std::int64_t> ratings;
        for (const auto& event : dynamic_cast<platform::LocalAnalyticsService&>(root->Analytics()).Events()) {
            for (const auto& parameter : event.parameters) {
                if (event.name == "review" && parameter.name == "rating") {
                    ratings.push_back(std::get<std::int64_t>(parameter.value));
                }
            }
        }
        return ratings;
    }
    std::string Saved(const char* key) { return root->SaveStore().GetString(key).value_or(""); }

    engine::ui::CanvasGroup& ConsentGroup() {
        return *Object("Consent Popup").GetComponent<engine::ui::CanvasGroup>();
    }
    bool ConsentTakesPresses() {
        return Object("Consent Popup").GetComponent<engine::ui::GraphicRaycaster>()->Enabled();
    }
};

TEST_F(PopupsFlowTest, AMoveThatMovesTheSpawnValuesOnShowsTheAddedThenTheRemovedValueThenPlayGoesOn) {
    StartUpToTheMenu();
    // Only the spawn values' popups: no unlock popup in between.
    root->Board().minUnlockPopupPower.SetValue(std::numeric_limits<int>::max());
    PlayTowards2048();
    MakeThe2048();

    StepUntil([&] { return Current() == &root->Popups().blockAddedPopup; });
    EXPECT_EQ(State(), GameState::ShowingPopups);
    EXPECT_EQ(Text("Block Added Popup/Content/Panel/Subject/Value"), "128");
    StepFor(0.3);
    Click("Block Added Popup/Content/Panel/OK Button");

    StepUntil([&] { return Current() == &root->Popups().blockRemovedPopup; });
    EXPECT_EQ(Text("Block Removed Popup/Content/Panel/Subject/Value"), "2");
    StepFor(0.3);
    // The back key answers as the button would.
    engine.Pointer().PushBackKey();

    StepUntil([&] { return State() == GameState::ReadyForInput; });
    EXPECT_EQ(Current(), &root->Shell().emptyPopup);
    EXPECT_EQ(root->Shell().screensInQueue.Value(), 0);
    StepFor(0.5);
    EXPECT_TRUE(Object("Game Canvas").GetComponent<engine::ui::GraphicRaycaster>()->Enabled());
    // The retired 2s have left the board.
    for (const auto& row : SavedGrid()) {
        for (const auto& cell : row) {
            EXPECT_NE(cell.PowerOfTwo, 1) << "at " << cell.Row << ", " << cell.Column;
        }
    }
}

// The unlock popup turns its glow and shows the blocks around the new one; the next goal
// moves on past it.
TEST_F(PopupsFlowTest, TheUnlockPopupShowsItsNeighboursAndTurnsItsGlow) {
    StartUpToTheMenu();
    PlayTowards2048();
    MakeThe2048();
    StepUntil([&] { return Current() == &root->Shell().blockUnlockedPopup; });
    const auto& glow =
        *engine::ui::RectTransform::Of(Object("Block Unlocked Popup/Content/Panel/Behind Subject/Glow"));
    const float before = glow.LocalEulerAngles().z;
    StepFor(1.0);
    EXPECT_NEAR(std::abs(glow.LocalEulerAngles().z - before), 15.0f, 1.0f);
    EXPECT_EQ(Text("Block Unlocked Popup/Content/Panel/Behind Subject/Previous Block/Value"), "1024");
    EXPECT_EQ(Text("Block Unlocked Popup/Content/Panel/Subject/Value"), "2K");
    EXPECT_EQ(Text("Block Unlocked Popup/Content/Panel/Behind Subject/Next Block/Value"), "4K");
    EXPECT_EQ(root->Board().nextBlockGoal.Value(), 12);
}

TEST_F(PopupsFlowTest, RateMeComesAfterItsPlayTimeAndFiveStarsGoToTheStoreReview) {
    WriteSettings(std::string(R"({"store": {"review_url": ")") + kReviewUrl + R"(", "page_url": ")" +
                  kStorePageUrl + R"("}})");
    StartUpToTheMenu();
    PlayTowards2048();
    ReadyForRateMeAfter(3);
    // Too soon: the unlock comes without the question.
    MakeThe2048();
    AnswerPopupsUntil(&root->Popups().rateMePopup);
    EXPECT_EQ(Current(), &root->Shell().emptyPopup);
    StepFor(3.5);

    MakeThe4096();
    ReachTheRatePopup();
    Click("Rate Me Popup/Content/Panel/Stars/Star 5");
    StepUntil([&] { return State() == GameState::ReadyForInput && Current() == &root->Shell().emptyPopup; });
    EXPECT_THAT(root->UrlsOpenedHeadless(), ElementsAre(kReviewUrl));
    EXPECT_THAT(Ratings(), ElementsAre(5));
    EXPECT_TRUE(root->Popups().wasAppReviewed.Value());
    StepFor(0.1);
    EXPECT_EQ(Saved("PlayerData_WasAppReviewed"), "True");
    EXPECT_FALSE(root->Popups().showRateMe.IsValid()) << "never asked again";
}

// Without a review page the store's own page opens instead.
TEST_F(PopupsFlowTest, WithoutAReviewPageTheStorePageOpens) {
    WriteSettings(std::string(R"({"store": {"page_url": ")") + kStorePageUrl + R"("}})");
    StartUpToTheMenu();
    PlayTowards2048();
    ReadyForRateMeAfter(0);
    MakeThe2048();
    ReachTheRatePopup();
    Click("Rate Me Popup/Content/Panel/Stars/Star 4");
    StepUntil([&] { return Current() == &root->Shell().emptyPopup; });
    EXPECT_THAT(root->UrlsOpenedHeadless(), ElementsAre(kStorePageUrl));
    EXPECT_TRUE(root->Popups().wasAppReviewed.Value());
}

// A second tap inside the rating's delay changes the choice; the rating is given once.
TEST_F(PopupsFlowTest, TwoStarsGoToTheSupportFormAndOnlyTheLastTapIsRated) {
    WriteSettings(std::string(R"({"store": {"review_url": ")") + kReviewUrl + R"("}})");
    StartUpToTheMenu();
    PlayTowards2048();
    ReadyForRateMeAfter(0);
    MakeThe2048();
    ReachTheRatePopup();
    Click("Rate Me Popup/Content/Panel/Stars/Star 5");
    StepFor(0.1);
    Click("Rate Me Popup/Content/Panel/Stars/Star 2");
    StepUntil([&] { return Current() == &root->Popups().supportPopup; });
    StepFor(1.0);
    EXPECT_THAT(Ratings(), ElementsAre(2));
    EXPECT_THAT(root->UrlsOpenedHeadless(), IsEmpty());
    EXPECT_FALSE(root->Popups().wasAppReviewed.Value()) << "the support road asks again another time";

    // Its cross leaves it, and play goes on.
    Click("Support Popup/Content/Panel/Close Button");
    StepUntil([&] { return State() == GameState::ReadyForInput && Current() == &root->Shell().emptyPopup; });
}

TEST_F(PopupsFlowTest, TheSupportFormTakesSixteenToSixHundredCharactersAndPostsThemWithTheDevice) {
    platform::test::HttpTestServer server([](const platform::test::HttpTestRequest&) {
        return platform::test::HttpTestReply{200, "{}", {}};
    });
    WriteSettings(R"({"services": {"feedback_collector_url": ")" + server.Url("") + R"("}})");
    StartUpToTheMenu();
    PlayTowards2048();
    ReadyForRateMeAfter(0);
    MakeThe2048();
    ReachTheRatePopup();
    Click("Rate Me Popup/Content/Panel/Stars/Star 1");
    StepUntil([&] { return Current() == &root->Popups().supportPopup; });
    StepFor(0.3);

    auto& input = *Object("Support Popup/Content/Panel/Input").GetComponent<engine::ui::InputField>();
    const auto& send = *Object("Support Popup/Content/Panel/Send Button").GetComponent<engine::ui::Button>();
    const auto counter = [&] {
        return Object("Support Popup/Content/Panel/Counter").GetComponent<engine::ui::Label>();
    };
    const engine::Color red{1, 0, 0, 1};
    struct Case {
        int length;
        std::string shown;
        bool valid;
    };
    for (const Case& c : {Case{0, "0/16", false}, Case{15, "15/16", false}, Case{16, "16/600", true},
                          Case{600, "600/600", true}, Case{601, "601/600", false}}) {
        input.SetText(std::string(static_cast<std::size_t>(c.length), 'a'));
        EXPECT_EQ(counter()->Text(), c.shown);
        EXPECT_EQ(counter()->GetColor() == red, !c.valid) << c.length;
        EXPECT_EQ(send.Interactable(), c.valid) << c.length;
    }
    // Characters, not bytes: sixteen accented letters are enough.
    input.SetText(
        "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
    EXPECT_EQ(counter()->Text(), "16/600");

    const std::string feedback = "The board is lovely, but \"undo\" would help.";
    input.SetText(feedback);
    Click("Support Popup/Content/Panel/Send Button");
    StepUntil([&] { return Current() == &root->Shell().emptyPopup; }, 1.0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server.Received().empty() && std::chrono::steady_clock::now() < deadline) {
        engine.Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(server.Received().size(), 1u);
    const auto request = server.Received().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/user-feedback-collector");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    const auto body = platform::ParseJson<platform::OrderedJson>(request.body);
    ASSERT_TRUE(body) << request.body;
    std::vector<std::string> members;
    for (const auto& [name, value] : body->items()) {
        members.push_back(name);
        EXPECT_TRUE(value.is_string()) << name;
    }
    EXPECT_THAT(members,
                ElementsAre("theme", "level", "localization", "version", "device", "resolution", "os", "cpu",
                            "gpu", "ram", "device_id", "advertising_id", "app", "platform", "feedback"));
    EXPECT_EQ((*body)["feedback"], feedback);
    EXPECT_EQ((*body)["theme"], "");
    EXPECT_EQ((*body)["localization"], "English");
    EXPECT_EQ((*body)["platform"], "Linux");
    EXPECT_EQ((*body)["level"], std::to_string(root->Progress().stats.currentLevel.Value()));
    EXPECT_EQ((*body)["device_id"], root->Device().DeviceUniqueIdentifier());
    EXPECT_EQ((*body)["advertising_id"], "00000000-0000-0000-0000-000000000000");
    EXPECT_THAT(std::string((*body)["resolution"]), ::testing::StartsWith("1920 x 1080 @"));
}

TEST_F(PopupsFlowTest, ConsentIsAskedUntilAcceptedAndTheAnswerIsSaved) {
    StartWithoutConsent();
    StartUpToTheMenu();
    StepFor(0.6);
    EXPECT_FLOAT_EQ(ConsentGroup().Alpha(), 1.0f);
    EXPECT_TRUE(ConsentTakesPresses());
    EXPECT_FALSE(root->Popups().gdprVerified.Value());

    // A new game asks again, over the board, which it keeps from the player meanwhile.
    Click("Main Menu/Content/New Game Button");
    StepUntil([&] { return State() == GameState::ReadyForInput; });
    StepFor(1.0);
    EXPECT_FLOAT_EQ(ConsentGroup().Alpha(), 1.0f);
    EXPECT_TRUE(ConsentTakesPresses());

    Click("Consent Popup/Content/Panel/Accept Button");
    StepFor(0.6);
    EXPECT_FLOAT_EQ(ConsentGroup().Alpha(), 0.0f);
    EXPECT_FALSE(ConsentTakesPresses());
    EXPECT_TRUE(root->Popups().gdprVerified.Value());

    engine.Pointer().PushBackKey();
    StepUntil([&] { return Current() == &root->Shell().mainMenu; });
    StepFor(0.6);
    EXPECT_FLOAT_EQ(ConsentGroup().Alpha(), 0.0f) << "not asked once given";

    // What the next run loads: the record that the seeded start of every other test
    // begins from, which the next test opens with.
    root.reset();
    const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
    EXPECT_EQ(stores.protectedStore->GetString("PlayerData_GDPRVerified"), "True");
    EXPECT_EQ(stores.protectedStore->GetString("usePlayerPrefs"), "true");
}

// A restart after consent was given: the menu opens bare, and stays so.
TEST_F(PopupsFlowTest, ARunAfterConsentWasGivenNeverShowsIt) {
    StartUpToTheMenu();
    StepFor(1.0);
    EXPECT_TRUE(root->Popups().gdprVerified.Value());
    EXPECT_FLOAT_EQ(ConsentGroup().Alpha(), 0.0f);
    EXPECT_FALSE(ConsentTakesPresses());
}

// The terms and privacy pages open on the maker's site, and nothing else does.
TEST_F(PopupsFlowTest, TheConsentLinksOpenTheMakersPages) {
    WriteSettings(R"({"services": {"web_pages_url": "https://maker.example"}})");
    StartWithoutConsent();
    StartUpToTheMenu();
    Click("Consent Popup/Content/Panel/Terms Link");
    Click("Consent Popup/Content/Panel/Privacy Link");
    EXPECT_THAT(root->UrlsOpenedHeadless(), ElementsAre("https://maker.example/terms-and-services.html",
                                                        "https://maker.example/privacy-policy.html"));
}

} // namespace
} // namespace apptest
