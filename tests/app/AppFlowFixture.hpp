#pragma once

#include "app/GameRoot.hpp"
#include "app/LoadingScene.hpp"
#include "board/BoardController.hpp"
#include "board/GameState.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/cell/EventType.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "engine/input/PointerInput.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/serializers/ValueSerializers.hpp"
#include "platform/DataFolder.hpp"
#include "platform/PreferenceStores.hpp"
#include "platform/Settings.hpp"
#include "shell/QueueablePopupsController.hpp"
#include "shell/ui/UIBehaviour_GenericPopup.hpp"
#include "shell/ui/UISystem.hpp"
#include "support/SeededPlayer.hpp"
#include "support/TempFolder.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The whole app as the binary composes it, headless on a manual clock, with the steps a
// player's path through it is made of. Each feature's flow tests derive from it.
namespace apptest {

using Kestrion::Tallyworks::Board::BoardController;
using Kestrion::Tallyworks::Board::GameState;
using Kestrion::Tallyworks::Board::Cell::EventType;
using Kestrion::Tallyworks::UI::QueueablePopupsController;
using Cell = std::pair<int, int>;
using Powers = std::vector<std::vector<int>>;

inline constexpr double kFrame = 1.0 / 60.0;

inline engine::EngineOptions OnClock(engine::ManualClock& clock) {
    engine::EngineOptions options;
    options.clock = &clock;
    options.seed = 11;
    return options;
}

inline platform::DataFolder OpenFolder(const std::filesystem::path& path) {
    auto folder = platform::DataFolder::Open(path);
    if (!folder) {
        throw std::runtime_error("cannot open " + path.string());
    }
    return std::move(*folder);
}

// From the loading scene on. The root goes first and takes the scenes with it.
class AppFlowFixture : public ::testing::Test {
protected:
    AppFlowFixture() : engine(OnClock(clock)), data(OpenFolder(folder.Path())) {
        engine::Screen::Set(1080, 1920);
    }

    // What the binary does before its first frame; the data folder may be filled first.
    // The player has finished the first game's tutorial (the folder is seeded so at the
    // first launch), unless the test launched as a new player first.
    void Launch() {
        if (!launched) {
            launched = true;
            if (!newPlayer) {
                testsupport::SeedFinishedTutorial(folder.Path());
            }
        }
        SeedConsent();
        root.emplace(engine, data, true);
        root->ConfigureSystems();
        app::RegisterScenes(engine, *root);
        engine.LoadScene(app::kLoadingSceneBuildIndex);
    }

    // Launch as a player who has never played: the tutorial is owed. Later launches (a
    // restart) keep what the runs before saved.
    void LaunchAsNewPlayer() {
        newPlayer = true;
        Launch();
    }
    // The main menu opens bare, as once the player has accepted the privacy consent; a
    // test of the consent itself calls StartWithoutConsent() before Launch.
    void SeedConsent() {
        if (consentGiven) {
            testsupport::SeedConsentGiven(data);
        }
    }
    void StartWithoutConsent() { consentGiven = false; }

    // Frames until `done` holds; fails the test after `seconds` of game time.
    void StepUntil(const std::function<bool()>& done, double seconds = 5.0) {
        for (double waited = 0; !done(); waited += kFrame) {
            if (waited > seconds) {
                FAIL() << "still waiting after " << seconds << " s";
            }
            engine.Step(kFrame);
        }
    }
    void StepFor(double seconds) { engine.StepFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    engine::SceneObject& Object(const std::string& path) {
        engine::SceneObject* found = engine.ActiveScene().Find(path);
        if (found == nullptr) {
            throw std::runtime_error("no object at " + path);
        }
        return *found;
    }
    void Click(const std::string& path) {
        Object(path).GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    bool Shown(const std::string& path) { return Object(path).ActiveInHierarchy(); }
    // Presses a button of the generic popup (the are-you-sure, the quit question), first = 0.
    void PressGenericPopupButton(std::size_t index) {
        engine.FindObjectOfType<UIBehaviour_GenericPopup>()
            ->Buttons()
            .at(index)
            ->GetComponent<engine::ui::Button>()
            ->OnClick()
            .Invoke();
    }

    UIStateBase* Current() const { return root->Ui()->CurrentState(); }
    GameState State() { return static_cast<GameState>(root->Board().gameState.Value()); }
    BoardController& Board() { return *engine.FindObjectOfType<BoardController>(); }
    // The board as the saved game holds it.
    auto SavedGrid() { return root->BoardData().Value()->Data.value(); }

    // Until the main menu takes presses: open, and its fade-in over.
    void StartUpToTheMenu() {
        Launch();
        auto& menu = root->Shell().mainMenu;
        StepUntil([&] { return Current() == &menu; });
        // The popup queue outlives every scene of the process.
        engine.FindObjectOfType<QueueablePopupsController>()->Reset();
        StepFor(0.3);
        // The menu holds input until its home-screen checks begin.
        StepUntil([&] { return root->MenuScreens().globalInputBlocked.IsEmpty(); });
    }
    void StartNewGame() {
        StartUpToTheMenu();
        Click("Main Menu/Content/New Game Button");
        StepUntil([&] { return State() == GameState::ReadyForInput; });
        StepFor(1.0);
    }

    // Continues a saved board of these powers, as if a restart had kept it.
    void ContinueWith(const Powers& powers) {
        Kestrion::Tallyworks::ScriptableObjects::BoardStatus status;
        auto& grid = status.Data.emplace();
        for (std::size_t row = 0; row < powers.size(); ++row) {
            auto& cells = grid.emplace_back();
            for (std::size_t column = 0; column < powers[row].size(); ++column) {
                cells.push_back(
                    {powers[row][column], static_cast<int>(row), static_cast<int>(column), false});
            }
        }
        root->BoardData().SetValue(status);
        root->Board().currentMaxValue.SetValue(kHighestOfBoard);
        Board().ContinueExistingGame();
        StepUntil([&] { return State() == GameState::ReadyForInput; });
    }
    // Drags a chain over the cells as the blocks' pointer relays report it, a frame
    // between blocks, and lets go on the last.
    void Chain(const std::vector<Cell>& cells) {
        auto& events = root->Board().blockPointerEvents;
        const auto block = [this](Cell cell) {
            return Board().BoardData().CellAt(cell.first, cell.second)->Block;
        };
        events.Invoke(EventType::PointerDown, block(cells.front()), {});
        engine.Step(kFrame);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            events.Invoke(EventType::PointerEnter, block(cells[i]), {});
            engine.Step(kFrame);
        }
        events.Invoke(EventType::PointerUp, block(cells.back()), {});
    }
    // A finger's press and lift on the block, as the window would send them.
    void Tap(Cell cell) {
        const auto* rect = engine::ui::RectTransform::Of(
            Board().BoardData().CellAt(cell.first, cell.second)->Block->Owner());
        const engine::Vector2 canvas = rect->Position();
        const float scale = rect->ScaleFactor();
        const engine::Vector2 screen{canvas.x * scale,
                                     static_cast<float>(engine::Screen::Height()) - canvas.y * scale};
        using Kind = engine::input::PointerEvent::Kind;
        engine.Pointer().Push({Kind::Down, screen});
        engine.Step(kFrame);
        engine.Pointer().Push({Kind::Up, screen});
        engine.Step(kFrame);
    }
    // A balance as the disk holds it now, whatever the running game still means to write.
    int SavedBalance(const char* key) {
        const auto stores = platform::PreferenceStores::Open(data, platform::Settings());
        return CustomSerializer_ObscuredInt()
            .Deserialize(stores.protectedStore->GetString(key).value_or(""))
            .Value();
    }
    std::string Text(const std::string& path) {
        return Object(path).GetComponent<engine::ui::Label>()->Text();
    }
    // Every clip the game has started, in order.
    std::vector<std::string> ClipsPlayed() {
        const auto& silent = static_cast<const engine::audio::SilentAudioBackend&>(
            engine.System<engine::audio::Audio>().Backend());
        std::vector<std::string> clips;
        for (const auto& voice : silent.Voices()) {
            clips.push_back(voice.clip);
        }
        return clips;
    }
    std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> names;
        for (const auto& event : dynamic_cast<platform::LocalAnalyticsService&>(root->Analytics()).Events()) {
            names.push_back(event.name);
        }
        return names;
    }

    // Eight 2s snaking over the two top rows; the two 4s of the bottom row keep a move on
    // the board whatever a refill brings.
    static constexpr int kHighestOfBoard = 6;
    static inline const Powers kSnake{{1, 1, 1, 1, 5}, {1, 1, 1, 1, 6}, {3, 4, 3, 4, 3}, {5, 6, 5, 6, 5},
                                      {3, 4, 3, 4, 3}, {5, 6, 5, 6, 5}, {2, 2, 3, 4, 3}};
    static inline const std::vector<Cell> kSnakeChain{{0, 0}, {0, 1}, {0, 2}, {0, 3},
                                                      {1, 3}, {1, 2}, {1, 1}, {1, 0}};

    testsupport::TempFolder folder{"tallyworks-app"};
    engine::ManualClock clock;
    engine::Engine engine;
    platform::DataFolder data;
    std::optional<app::GameRoot> root;
    bool newPlayer = false;
    bool launched = false;
    bool consentGiven = true;
};

} // namespace apptest
