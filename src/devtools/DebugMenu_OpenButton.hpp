#pragma once

#include "engine/Component.hpp"
#include "engine/Scheduler.hpp"
#include "engine/ui/PointerEventData.hpp"

#include <functional>

namespace Kestrion::Tallyworks::UI {

// A hidden spot that opens the debug menu after five quick presses: each press must come
// less than half a second after the one before, or the count starts again. The pause is
// measured in real time, so a slowed or paused game clock cannot stretch it.
class DebugMenu_OpenButton : public engine::Component, public engine::ui::IPointerDownHandler {
public:
    static constexpr int ClicksToOpen = 5;
    static constexpr double kResetDelaySeconds = 0.5;

    // `onConditionMet` opens the debug menu; may be empty.
    explicit DebugMenu_OpenButton(std::function<void()> onConditionMet)
        : _onConditionMet(std::move(onConditionMet)) {}

    void OnPointerDown(engine::ui::PointerEventData& data) override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    std::function<void()> _onConditionMet;
    int _currentClicks = 0;
    engine::DelayedCall _pendingReset;
};

} // namespace Kestrion::Tallyworks::UI
