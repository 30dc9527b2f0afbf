/*
 * Turns a fill amount into a horizontal offset and glides the fill there. The stored amount
 * changes at once, so FillAmount reports the target and not the position on screen.
 */
#include "shell/ProgressBar.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

void ProgressBar::SetFillAmount(float value) {
    _fillAmount = std::clamp(value, 0.0f, 1.0f);
    const auto* bar = Owner().GetComponent<engine::ui::RectTransform>();
    if (_fillBar == nullptr || bar == nullptr) {
        return;
    }
    // A bar 200 wide at 0.25 gives -200 * 0.75, an x of -150; a full bar gives 0.
    const engine::Vector2 target{-bar->GetRect().width * (1.0f - _fillAmount), 0.0f};
    // Two running tweens would both write the position, so the old one stops and the new one
    // starts from where it left the fill.
    _moveTween.Kill();
    engine::ui::RectTransform* fill = _fillBar;
    _moveTween =
        engine::tween::Tweens::To([fill] { return fill->AnchoredPosition(); },
                                  [fill](engine::Vector2 position) { fill->SetAnchoredPosition(position); },
                                  target, kMoveDuration)
            .SetEase(engine::tween::Ease::Linear)
            .SetLink(*this);
}
