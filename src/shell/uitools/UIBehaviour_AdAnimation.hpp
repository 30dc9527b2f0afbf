#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/Scheduler.hpp"

#include <optional>
#include <vector>

class BoolVariable;
namespace engine::ui {
class CanvasGroup;
class Image;
} // namespace engine::ui

// Announces an ad about to show: while its flag is on, the frame pulses and the middle
// blinks red; off, it fades away and everything stops.
class UIBehaviour_AdAnimation : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kStepSeconds = 0.25f;
    static constexpr float kBlinkSeconds = 0.15f;
    static constexpr int kBlinks = 4;

    UIBehaviour_AdAnimation(std::vector<engine::ui::Image*> frameViews, engine::ui::CanvasGroup& canvasGroup,
                            engine::ui::Image& middleAreaView, BoolVariable& trigger, engine::Color redColor,
                            engine::Color grayColor);

    // The pulse and the blink, while they run.
    bool Running() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Follow();
    void Toggle(bool on);
    void StopRoutines();
    engine::Routine Pulse();
    engine::Routine Blink();

    std::vector<engine::ui::Image*> _frameViews;
    engine::ui::CanvasGroup& _canvasGroup;
    engine::ui::Image& _middleAreaView;
    BoolVariable& _trigger;
    engine::Color _redColor;
    engine::Color _grayColor;
    std::optional<engine::RoutineHandle> _pulse;
    std::optional<engine::RoutineHandle> _blink;
};
