/*
 * Turns a signal's name into a request to the game's overlays or its rewarded ads.
 * DeveloperSignals returns one handler that compares the name with those it knows, and Highlight
 * prepares the one request that needs the board. The handler keeps references to the engine and
 * the root, so both must outlive it.
 */
#include "app/DeveloperSignals.hpp"

#include "app/GameRoot.hpp"
#include "app/RewardedAds.hpp"
#include "board/BoardController.hpp"
#include "board/cell/BoardBlock.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/logging/LogChannel.hpp"
#include "shell/uitools/HighlightMaskDataBase.hpp"

#include <memory>
#include <string>

namespace app {
namespace {

using Kestrion::Tallyworks::Board::BoardController;

// The lifted block is the middle of the board; the hole, one column to its left, frames
// that block with a little of the board around it, short of its neighbours.
constexpr int kRow = 3;
// The hole uses kColumn - 1, so this must stay at 1 or more.
constexpr int kColumn = 2;
constexpr float kHoleMargin = 4.0f;

void Highlight(engine::Engine& engine, GameRoot& root) {
    // Looked up at each signal, since the board may not be there or may have changed. Both cells
    // need a block: a missing board, cell or block ends in a warning and no request.
    auto* board = engine.FindObjectOfType<BoardController>();
    auto* cell = board != nullptr ? board->BoardData().CellAt(kRow, kColumn) : nullptr;
    auto* beside = board != nullptr ? board->BoardData().CellAt(kRow, kColumn - 1) : nullptr;
    if (cell == nullptr || cell->Block == nullptr || beside == nullptr || beside->Block == nullptr) {
        SystemsLogger::Warn("no board to highlight", {"DeveloperSignals"});
        return;
    }
    HighlightData request;
    request.objectsToHighlight = {&cell->Block->Owner()};
    request.addGraphicRaycaster = true;
    request.addGraphicRaycasterFader = true;
    // Captures the root and nothing local, because the click comes after this function has
    // returned.
    request.onFaderClicked = [&root] { root.Overlays().deactivateHighlight.Invoke(); };
    const auto* hole = beside->Block->Owner().GetComponent<engine::ui::RectTransform>();
    const engine::Rect size = hole->GetRect();
    // The margin counts on both sides: a block 200 wide gets a hole of 208.
    request.AddMasks({std::make_shared<HighlightMaskDataRect>(
        engine::Vector3{hole->Position()}, size.width + 2 * kHoleMargin, size.height + 2 * kHoleMargin)});
    root.Overlays().highlightObject.Invoke(request);
}

} // namespace

engine::input::ReplayPlayer::SignalHandler DeveloperSignals(engine::Engine& engine, GameRoot& root) {
    return [&engine, &root](const std::string& name) {
        OverlayAssets& overlays = root.Overlays();
        if (name == "loading") {
            overlays.showIngameLoading.Invoke("Loading…", {});
        } else if (name == "loaded") {
            overlays.hideIngameLoading.Invoke();
        } else if (name == "highlight") {
            Highlight(engine, root);
        } else if (name == "unhighlight") {
            overlays.deactivateHighlight.Invoke();
        } else if (name == "rewarded_ad") {
            const auto rewarded = RewardedAdsOf(root);
            // attemptShow can be empty, and then the signal does nothing. The two empty callbacks
            // are why a watched video pays nothing here; the last one only logs.
            if (rewarded.attemptShow) {
                rewarded.attemptShow("developer", {}, {}, [] {
                    SystemsLogger::Warn("no rewarded ad loaded", {"DeveloperSignals"});
                });
            }
        } else {
            SystemsLogger::Warn("unknown signal '" + name + "'", {"DeveloperSignals"});
        }
    };
}

} // namespace app
