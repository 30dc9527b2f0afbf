#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "framework/events/EventAsset.hpp"

#include <functional>

namespace Kestrion::Tallyworks::Board::PowerUp {

// The animation of the open power-up screen. By default an animation ends as soon as it
// starts; a kind with a real clip finishes when the clip says so.
class AbstractPowerUpEffects : public engine::Component {
public:
    struct Events {
        SimpleEvent* onAnimationStart = nullptr;
        SimpleEvent* onAnimationFinish = nullptr;
    };

    AbstractPowerUpEffects() = default;
    explicit AbstractPowerUpEffects(Events events) : _events(events) {}

    virtual void PlayAnimation();
    virtual void PlayAnimation(engine::Vector2 position, std::function<void()> callback);
    virtual void OnCellSelected(int cellCount);

protected:
    virtual void CallAnimationFinish();
    void RaiseAnimationStart() const;
    unsigned Updates() const override { return kNoUpdates; }

    std::function<void()> OnAnimationFinishCallback;

private:
    Events _events;
};

} // namespace Kestrion::Tallyworks::Board::PowerUp
