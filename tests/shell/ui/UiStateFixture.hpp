#pragma once

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "shell/ui/ComponentType.hpp"
#include "shell/ui/UIBehaviour.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/TempFolder.hpp"

#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

// Stand-ins for the component types designer data lists, one per list, so each list's
// switching shows on its own.
class ClosedPart : public engine::Component {};
class TransitionPart : public engine::Component {};
class FocusPart : public engine::Component {};

class RecordingWidget : public UIBehaviour_Component {
public:
    void Activated() override {
        UIBehaviour_Component::Activated();
        ++activations;
    }
    void Deactivated() override {
        UIBehaviour_Component::Deactivated();
        ++deactivations;
    }
    int activations = 0;
    int deactivations = 0;
};

// Keeps the "screen_change" reports that reach the analytics bus.
class AnalyticsRecorder : public Kestrion::Packages::Subsystem::Subsystem {
public:
    struct Change {
        std::string from;
        std::string to;
        friend bool operator==(const Change&, const Change&) = default;
    };

    void AddSupportedCommandGroups() override {
        Commands.emplace_back(typeid(Kestrion::Packages::Subsystem::Analytics::CustomAnalyticsCommands));
    }
    std::any ExecuteCommand(const Kestrion::Packages::Subsystem::Command&, const std::any& payload) override {
        const auto* event = std::any_cast<Kestrion::Tallyworks::Analytics::ParametersEvent>(&payload);
        if (event != nullptr && event->first == "screen_change" && event->second.size() == 2 &&
            event->second[0].parameterName == "from" && event->second[1].parameterName == "to") {
            changes.push_back({std::any_cast<std::string>(event->second[0].parameterValue),
                               std::any_cast<std::string>(event->second[1].parameterValue)});
        }
        return {};
    }

    std::vector<Change> changes;
};

// One screen or popup as built for a test: a canvas with a "Content" child, and one of
// each switchable part and a widget inside the content.
struct View {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* content = nullptr;
    UIBehaviour* behaviour = nullptr;
    RecordingWidget* widget = nullptr;
    ClosedPart* closed = nullptr;
    TransitionPart* transition = nullptr;
    FocusPart* focus = nullptr;
    engine::ui::Canvas* canvas = nullptr;
    int opens = 0;
    int closes = 0;
};

// An engine on a manual clock reading designer data from a folder of its own, a UI
// system with a few states, and the analytics bus recorded.
class UiStateFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr const char* kDefaultConfig = R"({
        "componentsToDeactivate": ["ClosedPart"],
        "componentsToDeactivateBeforeTransition": ["TransitionPart"],
        "componentsToDeactivateOnFocusLost": ["FocusPart"],
        "resetHistoryForStates": ["Fresh"],
        "removeStateLoops": false})";

    UiStateFixture() : engine(Options(clock, _folder.Path())) {
        engine::Screen::Set(1080, 1920);
        ComponentType::Register(ComponentType::Of<ClosedPart>("ClosedPart"));
        ComponentType::Register(ComponentType::Of<TransitionPart>("TransitionPart"));
        ComponentType::Register(ComponentType::Of<FocusPart>("FocusPart"));
        WriteResource("GameConfig_UI", kDefaultConfig);
        Kestrion::Packages::Subsystem::Facade::CreateInstance();
        analytics = &Kestrion::Packages::Subsystem::Facade::Instance()->AddSystem<AnalyticsRecorder>();
        ui.SetEmptyPopup(&emptyPopup);
        ui.Initialize();
        // The first frame measures no time; every test's first step then does.
        Step();
    }

    void TearDown() override {
        engine.Shutdown();
        Kestrion::Packages::Subsystem::Facade::RemoveInstance();
    }

    // Before the first use of the system that reads it: settings are read once.
    void WriteResource(const std::string& name, const std::string& text) const {
        std::ofstream(_folder / (name + ".json")) << text;
    }

    void Step(double seconds = kFrame) { engine.Step(seconds); }
    void StepFrames(int count) { engine.StepFrames(count, kFrame); }
    engine::Scene& scene() { return engine.ActiveScene(); }

    std::vector<UIStateBase*> History() const { return ui.States(); }

    // Adds the behaviour to a view whose parts are in place.
    using Attach = std::function<UIBehaviour&(View&, UIBehaviourSettings)>;

    // Builds the view inactive and then activates it, so the behaviour wakes with its
    // subtree in place. `extra` adds parts first; `attach` adds a behaviour other than
    // the plain one.
    View MakeView(const std::string& name, UIBehaviourSettings settings, int sortingOrder = 0,
                  const std::function<void(View&)>& extra = {}, const Attach& attach = {}) {
        View view;
        view.root = &scene().CreateObject(name, false);
        view.root->AddComponent<engine::ui::RectTransform>();
        view.canvas = &view.root->AddComponent<engine::ui::Canvas>();
        view.canvas->SetSortingOrder(sortingOrder);
        view.root->AddComponent<engine::ui::GraphicRaycaster>();
        view.root->AddComponent<engine::ui::CanvasGroup>();
        view.content = &view.root->CreateChild("Content");
        auto& contentRect = view.content->AddComponent<engine::ui::RectTransform>();
        contentRect.SetAnchors({0, 0}, {1, 1});
        contentRect.SetSizeDelta({0, 0});
        view.widget = &view.content->AddComponent<RecordingWidget>();
        view.closed = &view.content->AddComponent<ClosedPart>();
        view.transition = &view.content->AddComponent<TransitionPart>();
        view.focus = &view.content->AddComponent<FocusPart>();
        if (extra) {
            extra(view);
        }
        settings.uiSystem = &ui;
        view.behaviour = attach ? &attach(view, std::move(settings))
                                : &view.root->AddComponent<UIBehaviour>(std::move(settings));
        view.root->SetActive(true);
        return view;
    }

    // Counts the behaviour's onOpen and onClose into the view, which must outlive it.
    static void CountOpenAndClose(View& view) {
        view.behaviour->onOpen().Add([&view] { ++view.opens; });
        view.behaviour->onClose().Add([&view] { ++view.closes; });
    }

    testsupport::TempFolder _folder{"tallyworks-shell"};
    engine::ManualClock clock;
    engine::Engine engine;
    UISystem ui;
    UIState mainMenu{"MainMenu", &ui};
    UIState game{"Game", &ui};
    UIState fresh{"Fresh", &ui};
    UIStatePopup settingsPopup{"Settings", &ui};
    UIStatePopup shopPopup{"Shop", &ui};
    UIStatePassivePopup toast{"Toast", &ui};
    UIStatePopup emptyPopup{"EmptyPopup", &ui};
    AnalyticsRecorder* analytics = nullptr;

private:
    static engine::EngineOptions Options(engine::ManualClock& manual, const std::filesystem::path& root) {
        engine::EngineOptions options;
        options.clock = &manual;
        options.seed = 1234;
        options.resourceRoot = root;
        return options;
    }
};

} // namespace shelltest
