#pragma once

#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"
#include "shell/QueueableScreen.hpp"

#include <functional>

class IntVariable;

namespace engine::ui {
class RectTransform;
}

namespace Kestrion::Tallyworks::UI {

struct DisplayAnimatedBlocksSettings {
    engine::ui::RectTransform* radialGlow = nullptr;
    // Each draws one block for a power (its display helper's UpdateForValue).
    std::function<void(int)> previousBlock;
    std::function<void(int)> currentBlock;
    std::function<void(int)> nextBlock;
    float rotationSpeed = 0.0f; // degrees per second
    IntVariable* nextBlockGoalVariable = nullptr;
    std::function<void()> onOpenedEvent;
    std::function<void()> onClosedEvent;
};

// The unlock popup: the new block between its neighbours, over a glow that turns while open.
class DisplayAnimatedBlocksController : public QueueableScreen {
public:
    DisplayAnimatedBlocksController(UIBehaviourSettings settings, DisplayAnimatedBlocksSettings blocks);

    void ConfigureScreen(int powerOfTwoValue) override;
    void OnOpened() override;
    void OnClosed() override;

private:
    engine::Routine RotateGlow();

    DisplayAnimatedBlocksSettings _blocks;
    engine::RoutineHandle _rotationRoutine;
    bool _rotating = false;
};

} // namespace Kestrion::Tallyworks::UI
