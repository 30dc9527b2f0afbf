/*
 * Attaches localized text components to a label and watches when its text and font change. A
 * language or variable write reaches the component only through the notification in the next Step.
 * Initializing the system, enabling the component again, or giving it a new key or parameter
 * refreshes the label at once. Each test therefore checks the label either before or after a Step
 * to fix that timing.
 */
#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationFixture.hpp"
#include "framework/localization/LocalizedTextWithKeySelection_GenericVariable.hpp"
#include "framework/localization/LocalizedTextWithKeySelection_Parametrized.hpp"

namespace {

class LocalizedTextWithKeySelectionTest : public LocalizationFixture {
protected:
    // The base fixture is complete by now, so its scene can already create the object that owns
    // the label.
    LocalizedTextWithKeySelectionTest()
        : label(scene().CreateObject("Label").AddComponent<engine::ui::Label>()) {}

    template <class T, class... Args>
    T& Localized(Args&&... arguments) {
        // The component joins the label's own object and is given the label and the system ahead
        // of the test's arguments.
        return label.Owner().AddComponent<T>(label, system, std::forward<Args>(arguments)...);
    }

    engine::ui::Label& label;
    // Components may still follow this variable when a test ends; the base TearDown shuts the
    // engine down while it is alive.
    IntVariable blocks{"blocks", 5};
};

// The value is filled in after the case is applied, so it keeps its own case.
TEST_F(LocalizedTextWithKeySelectionTest, FollowsTheLanguageOnlyOnceTheChangeIsNotified) {
    system.Initialize();
    auto& localized = Localized<LocalizedTextWithKeySelection_Parametrized>(
        "greeting", "Ann", TextCase::UPPERCASE, true, "Regular");
    EXPECT_EQ(label.Text(), "HELLO Ann");
    EXPECT_EQ(localized.font(), "Regular");

    // The write alone changes nothing on screen; text and font both move in the Step that follows.
    system.SetCurrentLanguage(SystemLanguage::German);
    EXPECT_EQ(label.Text(), "HELLO Ann");
    EXPECT_EQ(localized.font(), "Regular");
    Step();
    EXPECT_EQ(label.Text(), "HALLO Ann");
    EXPECT_EQ(localized.font(), "GermanFont");

    // Regular has no English replacement, so the font must return to the original name and not
    // stay German.
    system.SetCurrentLanguage(SystemLanguage::English);
    Step();
    EXPECT_EQ(localized.font(), "Regular");
}

TEST_F(LocalizedTextWithKeySelectionTest, KeepsItsFontUnlessAskedToChangeIt) {
    system.Initialize();
    auto& localized = Localized<LocalizedTextWithKeySelection>("title", TextCase::AsIs, false, "Regular");
    system.SetCurrentLanguage(SystemLanguage::German);
    Step();
    // German has no "title", so the label shows the key itself, which also proves that the change
    // arrived while the font stayed.
    EXPECT_EQ(label.Text(), "title");
    EXPECT_EQ(localized.font(), "Regular");
}

TEST_F(LocalizedTextWithKeySelectionTest, WaitsForTheSystemToBeReady) {
    // Created before the system is initialized, the component leaves the label empty; Initialize
    // then fills it without a Step.
    Localized<LocalizedTextWithKeySelection>("title", TextCase::Capitalized);
    EXPECT_EQ(label.Text(), "");
    system.Initialize();
    EXPECT_EQ(label.Text(), "Merge the blocks");
}

TEST_F(LocalizedTextWithKeySelectionTest, DisabledLabelCatchesUpWhenEnabledAgain) {
    system.Initialize();
    auto& localized = Localized<LocalizedText_Parametrized>("greeting", "Ann");
    // While disabled it misses the notification, so enabling has to read the current language
    // anew.
    localized.SetEnabled(false);
    system.SetCurrentLanguage(SystemLanguage::German);
    Step();
    EXPECT_EQ(label.Text(), "Hello Ann");
    localized.SetEnabled(true);
    EXPECT_EQ(label.Text(), "Hallo Ann");
}

TEST_F(LocalizedTextWithKeySelectionTest, VariableValueIsShownAndFollowed) {
    system.Initialize();
    Localized<LocalizedTextWithKeySelection_GenericVariable>("greeting", blocks);
    EXPECT_EQ(label.Text(), "Hello 5");
    blocks.SetValue(7);
    Step();
    EXPECT_EQ(label.Text(), "Hello 7");
}

TEST_F(LocalizedTextWithKeySelectionTest, NewKeyOrParameterShowsAtOnce) {
    system.Initialize();
    auto& localized = Localized<LocalizedText_Parametrized>("greeting", "Ann");
    localized.SetParameter("Bo");
    EXPECT_EQ(label.Text(), "Hello Bo");
    // The new text has no placeholder, so the parameter "Bo" simply goes unused.
    localized.SetLocalizationKey("title");
    EXPECT_EQ(label.Text(), "merge the blocks");
}

} // namespace
