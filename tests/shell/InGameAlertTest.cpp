/*
 * Covers an alert described by a record with texts in several languages: whether the record is
 * usable, which addresses count as links, when the alert is due and what its button does. The
 * fixture gives the system a level, a language, the record and an in-memory preference store, and
 * builds the popup when the system asks for it through the template callback. A record has to be
 * set before Initialize, which decides from it whether a popup is made; the trigger then shows it
 * and stores the time.
 */
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/DateTimeFormat.hpp"
#include "shell/InGameAlertPopup.hpp"
#include "shell/InGameAlertSystem.hpp"
#include "shell/InGameAlertSystemDataVariable.hpp"
#include "support/EngineFixture.hpp"
#include "support/InMemoryPreferenceStore.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kestrion::Packages::Subsystem::Facade;

// A valid record whose lists run in parallel: one index picks the same language in each of them,
// here 0 for German and 1 for English. Tests change single fields of it to break one rule at a
// time.
InGameAlertSystemData Record(std::string url) {
    InGameAlertSystemData data;
    data.messageActive = true;
    data.url = std::move(url);
    data.languages = {"German", "English"};
    data.header = {"Neu", "New"};
    data.content = {"Text", "Big news"};
    data.primaryButton = {"Lesen", "Read"};
    data.secondaryButton = {"Später", "Later"};
    data.hoursBetweenPopups = 24;
    data.startingLevel = 3;
    return data;
}

TEST(InGameAlertSystemDataTest, OnlyListsOfOneLengthAndNotEmptyAreValidAndAMissingLanguageReadsTheFirst) {
    InGameAlertSystemData data = Record("");
    EXPECT_TRUE(data.IsValid());
    EXPECT_EQ(data.GetLanguageIndex("English"), 1);
    // A language that is not listed falls back to index 0, so a French player would read the
    // German texts of this record.
    EXPECT_EQ(data.GetLanguageIndex("French"), 0);
    // Leaves one content text against two entries in the other lists, so index 1 would no longer
    // have a text to read.
    data.content.pop_back();
    EXPECT_FALSE(data.IsValid());
    EXPECT_FALSE(InGameAlertSystemData{}.IsValid()) << "empty lists";
}

TEST(InGameAlertPopupTest, OnlyWebAddressesCountAsLinks) {
    struct Case {
        const char* url;
        bool web;
    };
    for (const Case& c : {Case{"https://example.org/a?b=1", true}, Case{"HTTP://example.org", true},
                          Case{"https://", false}, Case{"file:///etc/passwd", false},
                          Case{"javascript:alert(1)", false}, Case{"market://details?id=x", false},
                          Case{"https://example.org/\n--flag", false}, Case{"example.org", false}}) {
        EXPECT_EQ(InGameAlertPopup::IsWebLink(c.url), c.web) << c.url;
    }
}

class InGameAlertTest : public testsupport::EngineFixture {
protected:
    InGameAlertTest() {
        Facade::CreateInstance();
        // Equal to the record's starting level, so the level rule passes unless a test lowers it.
        level.SetValue(3);
    }
    ~InGameAlertTest() override { Facade::RemoveInstance(); }

    // The wiring holds pointers to the fixture's members, so a test can change the level or the
    // stored time after building a system and the next check sees it.
    InGameAlertSystem::Wiring Wiring(bool alwaysShow = false) {
        return {.config = {.triggerPopup = &trigger, .languageVariable = &language, .levelVariable = &level},
                .data = &data,
                .preferences = &preferences,
                .popupTemplate = [this]() -> InGameAlertPopup* { return &MakePopup(); },
                .alwaysShow = alwaysShow};
    }

    // Handed to the system as its template, so it runs when the system wants a popup, not when the
    // fixture is built. It also keeps pointers to the popup and to the second button's object,
    // through which tests press and inspect them.
    InGameAlertPopup& MakePopup() {
        engine::SceneObject& root = scene().CreateObject("Alert");
        // Puts the button and its label on one object, so hiding that object hides both.
        const auto button = [&root](const char* name) -> std::pair<engine::ui::Button*, engine::ui::Label*> {
            engine::SceneObject& object = root.CreateChild(name);
            return {&object.AddComponent<engine::ui::Button>(), &object.AddComponent<engine::ui::Label>()};
        };
        const auto [primary, primaryText] = button("Primary");
        const auto [secondary, secondaryText] = button("Secondary");
        secondaryButton = &secondary->Owner();
        popup = &root.AddComponent<InGameAlertPopup>(
            InGameAlertPopup::Parts{.isShowing = &isShowing,
                                    .headerText = &root.AddComponent<engine::ui::Label>(),
                                    .primaryButton = primary,
                                    .primaryButtonText = primaryText,
                                    .secondaryButton = secondary,
                                    .secondaryButtonText = secondaryText,
                                    .openUrl = [this](std::string_view url) { opened.emplace_back(url); }});
        return *popup;
    }

    // Counts back from the real clock, so tests keep a margin around the limit of 24 hours: 23.5
    // is half an hour short of it and 24.01 is 36 seconds past it.
    void StoreShownAgo(double hours) {
        preferences.SetString(InGameAlertSystem::LastTimeMessageShown,
                              platform::FormatRoundTrip(platform::DateTime::Now().AddHours(-hours)));
    }

    SimpleEvent trigger;
    LanguageVariable language{"language", SystemLanguage::English};
    IntVariable level{"level", 0};
    // Holds no record until a test sets one.
    InGameAlertSystemDataVariable data{"alert", std::nullopt};
    platform::test::InMemoryPreferenceStore preferences;
    BoolVariable isShowing{"showing", false};
    InGameAlertPopup* popup = nullptr;
    engine::SceneObject* secondaryButton = nullptr;
    std::vector<std::string> opened;
};

TEST_F(InGameAlertTest, TheDueRuleWeighsLevelAndHoursUnlessAlwaysShown) {
    data.SetValue(Record(""));
    InGameAlertSystem system(Wiring());
    EXPECT_TRUE(system.ShouldShowMessage()) << "never shown";
    StoreShownAgo(23.5);
    EXPECT_FALSE(system.ShouldShowMessage());
    StoreShownAgo(24.01);
    EXPECT_TRUE(system.ShouldShowMessage());
    preferences.SetString(InGameAlertSystem::LastTimeMessageShown, "yesterday, roughly");
    EXPECT_TRUE(system.ShouldShowMessage()) << "an unreadable time counts as none";
    // The stored time is still the unreadable one, which by itself would make the alert due, so
    // the refusal comes from level 2 being below the starting level of 3.
    level.SetValue(2);
    EXPECT_FALSE(system.ShouldShowMessage());

    // With the level still at 2 and the last showing an hour ago, both rules would say no; the
    // setting has to override the two of them.
    StoreShownAgo(1);
    EXPECT_TRUE(InGameAlertSystem(Wiring(true)).ShouldShowMessage());
}

TEST_F(InGameAlertTest, WithoutALinkThePopupHasOneButtonThatOnlyCloses) {
    data.SetValue(Record(""));
    InGameAlertSystem system(Wiring());
    system.Initialize();
    EXPECT_TRUE(system.Initialized());
    ASSERT_NE(system.Popup(), nullptr);
    EXPECT_FALSE(secondaryButton->ActiveSelf());

    trigger.Invoke();
    EXPECT_TRUE(isShowing.Value());
    EXPECT_TRUE(preferences.HasKey(InGameAlertSystem::LastTimeMessageShown));
    popup->PrimaryButton();
    EXPECT_FALSE(isShowing.Value());
    EXPECT_TRUE(opened.empty());

    // Shown once a run: a later trigger only stores its time.
    trigger.Invoke();
    EXPECT_FALSE(isShowing.Value());
}

TEST_F(InGameAlertTest, AnInactiveRecordMakesNoPopupAndFollowsNoTrigger) {
    InGameAlertSystemData record = Record("https://example.org");
    // The rest of the record is valid, the level is high enough and no time is stored, so this
    // flag alone keeps the popup away.
    record.messageActive = false;
    data.SetValue(record);
    InGameAlertSystem system(Wiring());
    system.Initialize();
    // Ending up without a popup still counts as a finished initialization.
    EXPECT_TRUE(system.Initialized());
    EXPECT_EQ(system.Popup(), nullptr);
    trigger.Invoke();
    EXPECT_FALSE(preferences.HasKey(InGameAlertSystem::LastTimeMessageShown));
}

} // namespace
