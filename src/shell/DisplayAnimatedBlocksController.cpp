/*
 * Shows a block between its two neighbours and turns the glow behind it while the popup is open.
 * ConfigureScreen hands out the block values; OnOpened starts the rotation routine and OnClosed
 * stops it, with _rotating telling whether the handle stands for a running one.
 */
#include "shell/DisplayAnimatedBlocksController.hpp"

#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <utility>

namespace Kestrion::Tallyworks::UI {

DisplayAnimatedBlocksController::DisplayAnimatedBlocksController(UIBehaviourSettings settings,
                                                                 DisplayAnimatedBlocksSettings blocks)
    : QueueableScreen(std::move(settings)), _blocks(std::move(blocks)) {}

void DisplayAnimatedBlocksController::ConfigureScreen(int powerOfTwoValue) {
    if (_blocks.previousBlock) {
        _blocks.previousBlock(powerOfTwoValue - 1);
    }
    if (_blocks.currentBlock) {
        _blocks.currentBlock(powerOfTwoValue);
    }
    if (_blocks.nextBlock) {
        _blocks.nextBlock(powerOfTwoValue + 1);
    }
    // A value of 5 draws 4, 5 and 6 and makes 6 the next goal.
    if (_blocks.nextBlockGoalVariable != nullptr) {
        _blocks.nextBlockGoalVariable->SetValue(powerOfTwoValue + 1);
    }
}

void DisplayAnimatedBlocksController::OnOpened() {
    QueueableScreen::OnOpened();
    // A second open without a close in between would otherwise leave two routines turning the same
    // glow.
    if (_rotating) {
        StopRoutine(_rotationRoutine);
    }
    _rotationRoutine = StartRoutine(RotateGlow());
    _rotating = true;
    if (_blocks.onOpenedEvent) {
        _blocks.onOpenedEvent();
    }
}

void DisplayAnimatedBlocksController::OnClosed() {
    QueueableScreen::OnClosed();
    if (_rotating) {
        StopRoutine(_rotationRoutine);
        _rotating = false;
    }
    if (_blocks.onClosedEvent) {
        _blocks.onClosedEvent();
    }
}

engine::Routine DisplayAnimatedBlocksController::RotateGlow() {
    // Drawn once per opening, so the glow keeps one direction until it closes.
    const float direction = GetEngine().GetRandom().Range(0, 2) == 0 ? -1.0f : 1.0f;
    while (true) {
        if (_blocks.radialGlow != nullptr) {
            engine::Vector3 angles = _blocks.radialGlow->LocalEulerAngles();
            // At 90 degrees per second, a frame of 0.02 s turns it by 1.8 degrees.
            angles.z += direction * _blocks.rotationSpeed * static_cast<float>(engine::Time::DeltaTime());
            _blocks.radialGlow->SetLocalEulerAngles(angles);
        }
        co_await engine::NextFrame{};
    }
}

} // namespace Kestrion::Tallyworks::UI
