/*
 * Switches one day's gift between its looks: SetStatus picks alpha, frame and tick for a status,
 * and Show applies them to whichever parts are wired.
 */
#include "progression/DailyRewardGift.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"

#include <string>

namespace Kestrion::Tallyworks::UI {

void DailyRewardGift::SetStatus(DailyRewardGiftStatus status, int amount) {
    switch (status) {
    case DailyRewardGiftStatus::INACTIVE:
    case DailyRewardGiftStatus::ACTIVE:
        // ACTIVE gives full alpha with the frame, INACTIVE gives 0.7 without it; both show the
        // amount.
        Show(status == DailyRewardGiftStatus::ACTIVE ? 1.0f : kInactiveAlpha,
             status == DailyRewardGiftStatus::ACTIVE, false);
        if (_parts.rewardText != nullptr) {
            _parts.rewardText->SetText(std::to_string(amount));
        }
        break;
    case DailyRewardGiftStatus::COLLECTED:
        Show(1.0f, false, true);
        break;
    // Leaves both the view and the remembered status as they were.
    case DailyRewardGiftStatus::NONE:
        return;
    }
    _status = status;
}

void DailyRewardGift::Show(float alpha, bool frame, bool collected) const {
    if (_parts.canvasGroup != nullptr) {
        _parts.canvasGroup->SetAlpha(alpha);
    }
    // The collected and uncollected containers get opposite values, so one replaces the other.
    for (auto [object, on] :
         {std::pair{_parts.frameContainer, frame}, std::pair{_parts.uncollectedContainer, !collected},
          std::pair{_parts.collectedContainer, collected}}) {
        if (object != nullptr) {
            object->SetActive(on);
        }
    }
}

} // namespace Kestrion::Tallyworks::UI
