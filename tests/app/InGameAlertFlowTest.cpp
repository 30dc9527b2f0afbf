/*
 * Checks when a remotely configured alert pops up on the main menu, what it shows and what its
 * buttons do. A test writes the configuration, and if needed the time of the last showing, into
 * the data folder before Menu() starts the app, since startup is what must find them. Results are
 * read from the popup's objects, the list of opened links and the recorded analytics events.
 */
#include "AppFlowFixture.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "platform/DateTimeFormat.hpp"
#include "shell/InGameAlertPopup.hpp"
#include "shell/InGameAlertSystem.hpp"

#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>
#include <stdexcept>
#include <string>

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Relative to the popup's own object, unlike the two paths below, which start from the scene.
constexpr const char* kPanel = "Content/Panel";
constexpr const char* kHomeButton = "Game Canvas/Top Elements/Home Button";
constexpr const char* kNewGameButton = "Main Menu/Content/New Game Button";

// In English and German, with a link.
constexpr const char* kRecord = R"({"messageActive": true, "url": "https://example.org/news",
    "languages": ["German", "English"], "header": ["Neu", "New"], "content": ["Text", "Big news"],
    "primaryButton": ["Lesen", "Read"], "secondaryButton": ["Später", "Later"],
    "hoursBetweenPopups": 24, "startingLevel": 0})";

class InGameAlertFlowTest : public apptest::AppFlowFixture {
protected:
    // The remote configuration's record, as its text under the alert's key.
    void Serve(const std::string& record) {
        // The record is inserted unquoted, so it may be any JSON value, an object or a plain
        // string.
        std::ofstream(data.File("remote_config.json")) << R"({"in_game_alert_data": )" << record << "}";
    }
    // Flushed to disk here because the app opens the preferences itself later.
    void ShownAgo(double hours) {
        const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
        stores.plain->SetString(InGameAlertSystem::LastTimeMessageShown,
                                platform::FormatRoundTrip(platform::DateTime::Now().AddHours(-hours)));
        stores.plain->Flush();
    }
    // True only once the fade-in is almost complete, so false can also mean that the popup is
    // still fading.
    bool PopupUp() {
        const auto* popup = engine.FindObjectOfType<InGameAlertPopup>();
        return popup != nullptr && root->InGameAlert().isShowing.Value() &&
               popup->Owner().GetComponent<engine::ui::CanvasGroup>()->Alpha() > 0.99f;
    }
    // Keeps the order in which events were recorded; events with another name or parameter count
    // are skipped.
    std::vector<std::string> AlertStatuses() {
        std::vector<std::string> statuses;
        for (const auto& event : dynamic_cast<platform::LocalAnalyticsService&>(root->Analytics()).Events()) {
            if (event.name == "in_game_alert" && event.parameters.size() == 1 &&
                event.parameters[0].name == "status") {
                statuses.push_back(std::get<std::string>(event.parameters[0].value));
            }
        }
        return statuses;
    }
    // The popup lives across scenes, outside the active one.
    engine::SceneObject& Part(const std::string& path) {
        // The popup must already exist, so tests assert PopupUp() first.
        engine::SceneObject* found = engine.FindObjectOfType<InGameAlertPopup>()->Owner().Find(path);
        if (found == nullptr) {
            throw std::runtime_error("no alert part at " + path);
        }
        return *found;
    }
    void Press(const std::string& path) { Part(path).GetComponent<engine::ui::Button>()->OnClick().Invoke(); }
    void Menu() {
        StartUpToTheMenu();
        StepFor(1.0);
    }
};

TEST_F(InGameAlertFlowTest, ARemoteAlertShowsOnTheMenuOnceAndItsLinkOpens) {
    Serve(kRecord);
    Menu();
    ASSERT_TRUE(PopupUp());
    // English is the second entry of the languages list, so the second entry of each text list is
    // used: "New", not "Neu".
    EXPECT_EQ(Part(std::string(kPanel) + "/Title").GetComponent<engine::ui::Label>()->Text(), "New");
    EXPECT_EQ(Part(std::string(kPanel) + "/Text").GetComponent<engine::ui::Label>()->Text(), "Big news");
    EXPECT_TRUE(Part(std::string(kPanel) + "/Secondary Button").ActiveInHierarchy());

    Press(std::string(kPanel) + "/Primary Button");
    StepFor(1.0);
    EXPECT_FALSE(PopupUp());
    EXPECT_THAT(root->UrlsOpenedHeadless(), ElementsAre("https://example.org/news"));
    EXPECT_THAT(AlertStatuses(), ElementsAre("shown", "primary_button"));

    // Once a run: back on the menu it stays down.
    Click(kNewGameButton);
    StepUntil([&] { return State() == apptest::GameState::ReadyForInput; });
    Click(kHomeButton);
    StepFor(1.0);
    EXPECT_FALSE(PopupUp());
    EXPECT_THAT(AlertStatuses(), ElementsAre("shown", "primary_button"));
}

TEST_F(InGameAlertFlowTest, ALinkThatIsNotAWebAddressIsNotOpened) {
    std::string record = kRecord;
    // 24 is the length of the replaced address, so the quotes around it stay and the record
    // remains valid.
    record.replace(record.find("https://example.org/news"), 24, "file:///etc/passwd");
    Serve(record);
    Menu();
    ASSERT_TRUE(PopupUp());
    Press(std::string(kPanel) + "/Primary Button");
    StepFor(1.0);
    // The button still closes the popup even though its link is refused.
    EXPECT_FALSE(PopupUp());
    EXPECT_THAT(root->UrlsOpenedHeadless(), Not(Contains("file:///etc/passwd")));
}

// One case in which the alert must stay away; `what` names it in failure messages.
struct Unshown {
    const char* what;
    std::string record;
    double hoursAgo; // < 0: never shown
};

class InGameAlertNotDueTest : public InGameAlertFlowTest, public ::testing::WithParamInterface<Unshown> {};

TEST_P(InGameAlertNotDueTest, NoPopupComes) {
    Serve(GetParam().record);
    if (GetParam().hoursAgo >= 0) {
        ShownAgo(GetParam().hoursAgo);
    }
    Menu();
    // Reads the flag instead of PopupUp(), which would also be false for a popup still fading in.
    EXPECT_FALSE(root->InGameAlert().isShowing.Value()) << GetParam().what;
    EXPECT_THAT(AlertStatuses(), Not(Contains("shown"))) << GetParam().what;
}

// Replaces the first match only: "true" hits messageActive. Text that is not found makes replace
// throw.
std::string With(const std::string& from, const std::string& to) {
    std::string record = kRecord;
    record.replace(record.find(from), from.size(), to);
    return record;
}

// Each row breaks one condition. 23.5 hours is half an hour short of the 24 between popups; the
// shortened header list has one entry for two languages. The malformed record is itself a valid
// JSON string, so the configuration file still parses and only the alert's own text does not.
INSTANTIATE_TEST_SUITE_P(
    Records, InGameAlertNotDueTest,
    ::testing::Values(
        Unshown{"shown 23.5 hours ago", kRecord, 23.5}, Unshown{"switched off", With("true", "false"), -1},
        Unshown{"below the starting level", With(R"("startingLevel": 0)", R"("startingLevel": 5)"), -1},
        Unshown{"empty lists",
                R"({"messageActive": true, "url": "", "languages": [], "header": [], "content": [],
                                  "primaryButton": [], "secondaryButton": [], "hoursBetweenPopups": 0,
                                  "startingLevel": 0})",
                -1},
        Unshown{"lists of other lengths", With(R"(["Neu", "New"])", R"(["New"])"), -1},
        Unshown{"malformed", R"("{not json")", -1}));

} // namespace
