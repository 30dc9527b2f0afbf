#pragma once

#include "engine/Component.hpp"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class CanvasGroup;
class Label;
} // namespace engine::ui

namespace Kestrion::Tallyworks::UI {

enum class DailyRewardGiftStatus { NONE = 0, COLLECTED = 1, ACTIVE = 2, INACTIVE = 3 };

// One day's gift of the daily rewards: today's is framed, a later one faded, a claimed one
// shows its tick instead of its amount.
class DailyRewardGift : public engine::Component {
public:
    static constexpr float kInactiveAlpha = 0.7f;

    struct Parts {
        engine::ui::CanvasGroup* canvasGroup = nullptr;
        engine::SceneObject* frameContainer = nullptr;
        engine::SceneObject* uncollectedContainer = nullptr;
        engine::SceneObject* collectedContainer = nullptr;
        engine::ui::Label* rewardText = nullptr;
    };

    explicit DailyRewardGift(Parts parts) : _parts(parts) {}

    void SetStatus(DailyRewardGiftStatus status, int amount);
    DailyRewardGiftStatus Status() const { return _status; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Show(float alpha, bool frame, bool collected) const;

    Parts _parts;
    DailyRewardGiftStatus _status = DailyRewardGiftStatus::NONE;
};

} // namespace Kestrion::Tallyworks::UI
