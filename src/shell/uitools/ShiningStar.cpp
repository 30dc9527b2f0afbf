/*
 * Runs one endless routine, Shine, between Activated and Deactivated. Each round prepares the star
 * while it is invisible, then fades it in, holds it and fades it out. The spinner on the same
 * object, if there is one, is switched along with the routine and gets a new speed each round.
 */
#include "shell/uitools/ShiningStar.hpp"

#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/uitools/Rotate.hpp"

// The resting place is saved once; each round offsets from it, so the star does not drift away.
void ShiningStar::Awake() {
    if (const auto* rect = Owner().GetComponent<engine::ui::RectTransform>()) {
        _initialPosition = rect->AnchoredPosition();
    }
}

void ShiningStar::Activated() {
    UIBehaviour_Component::Activated();
    // A second activation replaces the running routine; two would fight over the same image.
    if (_routine) {
        StopRoutine(*_routine);
    }
    _routine = StartRoutine(Shine());
    if (auto* spinner = Owner().GetComponent<Rotate>()) {
        spinner->SetEnabled(true);
    }
}

void ShiningStar::Deactivated() {
    UIBehaviour_Component::Deactivated();
    if (_routine) {
        StopRoutine(*_routine);
        _routine.reset();
    }
    // Stopping the routine does not cover a fade it has already started, so the tween is ended as
    // well.
    _tween.Kill();
    if (auto* spinner = Owner().GetComponent<Rotate>()) {
        spinner->SetEnabled(false);
    }
}

float ShiningStar::Draw(engine::Vector2 range) {
    return GetEngine().GetRandom().Range(range.x, range.y);
}

engine::Routine ShiningStar::Shine() {
    auto* image = Owner().GetComponent<engine::ui::Image>();
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (image == nullptr || rect == nullptr) {
        co_return;
    }
    while (true) {
        // Alpha goes to zero first, so the change of sprite, place and size is not seen.
        image->SetColor({1, 1, 1, 0});
        if (!_sprites.empty()) {
            // The index relies on Range leaving out its upper bound: three sprites give 0 to 2.
            const int pick = GetEngine().GetRandom().Range(0, static_cast<int>(_sprites.size()));
            image->SetSprite(_sprites[static_cast<std::size_t>(pick)]);
        }
        rect->SetAnchoredPosition(_initialPosition +
                                  engine::Vector2{Draw(_ranges.pixelsRange), Draw(_ranges.pixelsRange)});
        image->SetNativeSize();
        if (auto* spinner = Owner().GetComponent<Rotate>()) {
            spinner->SetSpeed(Draw(_ranges.rotateSpeed));
        }
        co_await engine::WaitForSeconds{Draw(_ranges.startDelay)};
        const float fadeIn = Draw(_ranges.fadeInDuration);
        _tween = engine::tween::DOFade(*image, 1.0f, fadeIn);
        // The fade runs alongside the routine, so the wait covers both: a 0.4 second fade and a
        // 0.7 second shine make 1.1.
        co_await engine::WaitForSeconds{fadeIn + Draw(_ranges.shineDuration)};
        const float fadeOut = Draw(_ranges.fadeOutDuration);
        _tween = engine::tween::DOFade(*image, 0.0f, fadeOut);
        co_await engine::WaitForSeconds{fadeOut};
    }
}
