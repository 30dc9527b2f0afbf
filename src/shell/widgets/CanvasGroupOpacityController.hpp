#pragma once

#include "engine/Component.hpp"
#include "engine/tween/Tween.hpp"

#include <vector>

class UIStateBase;
class UISystem;

namespace engine::ui {
class CanvasGroup;
}

namespace Kestrion::Tallyworks::UI {

// Fades a panel out while one of the listed states is current and back in after, giving
// it back the pointer it had.
class CanvasGroupOpacityController : public engine::Component {
public:
    static constexpr float kFadeDuration = 0.25f;

    CanvasGroupOpacityController(engine::ui::CanvasGroup& canvasGroup, UISystem& uiSystem,
                                 std::vector<UIStateBase*> disableCanvasGroupForUIStates);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void OnStateChanged(UIStateBase* state, bool isPopup);

    engine::ui::CanvasGroup& _canvasGroup;
    UISystem& _uiSystem;
    std::vector<UIStateBase*> _disableCanvasGroupForUIStates;
    engine::tween::Tween _tweener;
    bool _shouldReactivate = false;
    bool _interactibleStatus = true;
};

} // namespace Kestrion::Tallyworks::UI
