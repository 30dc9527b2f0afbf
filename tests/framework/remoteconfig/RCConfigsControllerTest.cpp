/*
 * Drives the preset screen through a fake HTTP client and an in-memory store. LoadConfigs requests
 * a list of names, and the reply becomes one button per name, with the saved one coloured as
 * selected. A click saves another name, and the delete and kill actions change what the store
 * holds. Saved values are read through Reopened(), so they count only once they have been written
 * out.
 */
#include "framework/remoteconfig/RCConfigsController.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/remoteconfig/RCConfigObject.hpp"
#include "framework/remoteconfig/RemoteConfigSystem.hpp"
#include "platform/RemoteConfigService.hpp"
#include "support/EngineFixture.hpp"
#include "support/InMemoryPreferenceStore.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RCConfigsControllerTest : public testsupport::EngineFixture {
protected:
    // The saved name "b" is in place before the controller exists, so the first list already has a
    // selection. The key "other" is there to show what KillApp erases.
    RCConfigsControllerTest() {
        plain.SetString("saved_preset_name", "b");
        plain.SetString("other", "x");
        engine::SceneObject& screen = scene().CreateObject("Presets");
        controller = &screen.AddComponent<RCConfigsController>(
            RCConfigsController::Wiring{http, plain, system, "https://presets.example", "app",
                                        screen.CreateChild("Content"), RCConfigObject::Template()});
    }

    // Turns the buttons into text that is easy to compare: the name, plus "*" when the image has
    // the selected colour, so "b*" is a selected b.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const RCConfigObject* button : controller->Buttons()) {
            shown.push_back(button->PresetName() +
                            (button->ImageColor() == RCConfigObject::kSelected ? "*" : ""));
        }
        return shown;
    }

    platform::FakeRemoteConfigService service;
    platform::test::InMemoryPreferenceStore plain;
    platform::FakeHttpClient http;
    BoolEvent onFetch;
    PersistedVariables variables;
    RemoteConfigSystem system{{service, plain, http, onFetch, variables, "", "app", {}, {}}};
    // Owned by the scene object it was added to, not by this pointer.
    RCConfigsController* controller = nullptr;
};

TEST_F(RCConfigsControllerTest, ListsThePresetsAndAClickChoosesTheNextOne) {
    controller->LoadConfigs();
    ASSERT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(http.Requests()[0].request.url,
              "https://presets.example/gamesmanager/v1/remote_config/app/presets");
    // The 3 is not a string and is skipped without spoiling the rest of the list.
    http.RespondOk(0, R"(["a", "b", 3])");
    EXPECT_THAT(Shown(), ::testing::ElementsAre("a", "b*"));
    EXPECT_EQ(controller->Buttons()[0]->Owner().GetComponentInChildren<engine::ui::Label>()->Text(), "a");

    engine::ui::PointerEventData click;
    // The click goes through the button itself, so its link to the controller is tested as well.
    // The mark moves from b to a, and the new name is stored at once.
    controller->Buttons()[0]->Button()->OnPointerClick(click);
    EXPECT_THAT(Shown(), ::testing::ElementsAre("a*", "b"));
    EXPECT_EQ(plain.Reopened().GetString("saved_preset_name"), std::optional<std::string>("a"));

    controller->LoadConfigs();
    http.RespondOk(1, R"(["c"])");
    // A frame is run before the children are counted, so that removal of the old button objects
    // can finish.
    Step();
    EXPECT_THAT(Shown(), ::testing::ElementsAre("c"));
    EXPECT_EQ(scene().Find("Presets/Content")->ChildCount(), 1u) << "the old buttons are gone";
}

TEST_F(RCConfigsControllerTest, DeletingForgetsThePresetAndKillingKeepsOnlyIt) {
    controller->LoadConfigs();
    http.RespondOk(0, R"(["b"])");
    controller->DeleteSavedConfigs();
    // The button stays in the list; only its mark goes, together with the saved key.
    EXPECT_THAT(Shown(), ::testing::ElementsAre("b"));
    EXPECT_FALSE(plain.Reopened().HasKey("saved_preset_name"));

    // The deletion above removed the key, so it is saved again to give KillApp something to keep.
    plain.SetString("saved_preset_name", "b");
    controller->KillApp();
    const platform::test::InMemoryPreferenceStore onDisk = plain.Reopened();
    EXPECT_FALSE(onDisk.HasKey("other"));
    EXPECT_EQ(onDisk.GetString("saved_preset_name"), std::optional<std::string>("b"));
    EXPECT_TRUE(engine.QuitRequested());
}

} // namespace
