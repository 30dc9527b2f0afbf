/*
 * Plays a pooled burst in one of three forms, each laid out as tweens at fixed times on a single
 * sequence. Begin resets what the previous use left behind and opens a new sequence, the Animate
 * overload adds its tweens, and EndAt adds the callback that hands the effect back to the pool. A
 * missing transform, image or canvas group just drops its tweens; the hand-back is still
 * scheduled.
 */
#include "board/effects/BlockExplosionEffect.hpp"

#include "board/effects/PoolsController.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Kestrion::Tallyworks::Board::Effects {

using engine::tween::DOColor;
using engine::tween::DOFade;
using engine::tween::DOScale;

engine::ui::RectTransform* BlockExplosionEffect::Begin(engine::ui::RectTransform* parent,
                                                       engine::Vector3 position, float scale,
                                                       engine::Color color) {
    // The old sequence must go first: its pending callback would otherwise return the effect to
    // the pool in the middle of the new burst.
    _sequence.Kill();
    if (parent != nullptr) {
        // Parented before the position is set, because that position is local to the new parent.
        Owner().SetParent(&parent->Owner());
    }
    engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(Owner());
    if (rect != nullptr) {
        rect->SetLocalPosition(position);
        rect->SetLocalScale({scale, scale, scale});
    }
    if (_image != nullptr) {
        _image->SetColor(color);
    }
    if (_canvasGroup != nullptr) {
        // Each form fades the group to 0, so a reused effect would stay invisible without this.
        _canvasGroup->SetAlpha(1.0f);
    }
    _sequence = engine::tween::Tweens::NewSequence();
    _sequence.SetLink(Owner());
    return rect;
}

void BlockExplosionEffect::Animate(const std::vector<engine::Vector3>& points, engine::Color startColor,
                                   engine::Color endColor, engine::ui::RectTransform* parent, int index) {
    if (index < 0 || index >= static_cast<int>(points.size())) {
        // Nobody else will give it back: an effect handed out for nothing would leak.
        Repool();
        return;
    }
    const auto first = static_cast<std::size_t>(index);
    engine::ui::RectTransform* rect = Begin(parent, points[first], 1.0f, startColor);
    if (rect != nullptr) {
        _sequence.Insert(0.0f, DOScale(*rect, 2.5f, 0.15f));
        // Start and length add up to 0.5 s for each place that moves: index 1 sets off at 0.2 and
        // flies for 0.3, index 3 sets off at 0.4 and flies for 0.1. From index 4 on no time is
        // left, and the burst stays where it is.
        const float moveDuration = 0.4f - 0.1f * static_cast<float>(index);
        if (moveDuration > 0.0f) {
            std::vector<engine::Vector3> path(points.begin() + index, points.end());
            _sequence.Insert(0.1f * static_cast<float>(index) + 0.1f,
                             engine::tween::DOLocalPath(*rect, std::move(path), moveDuration));
        }
        _sequence.Insert(0.2f, DOScale(*rect, 1.25f, 0.15f));
    }
    if (_image != nullptr) {
        _sequence.Insert(0.2f, DOColor(*_image, endColor, 0.15f));
    }
    if (_canvasGroup != nullptr) {
        // The fade is over at 0.45, just before the hand-back at 0.5.
        _sequence.Insert(0.25f, DOFade(*_canvasGroup, 0.0f, 0.2f));
    }
    EndAt(kChainDuration);
}

void BlockExplosionEffect::Animate(engine::Color startColor, engine::Color endColor,
                                   engine::ui::RectTransform* parent, int /*index*/,
                                   engine::Vector3 position) {
    engine::ui::RectTransform* rect = Begin(parent, position, 1.0f, startColor);
    if (rect != nullptr) {
        _sequence.Insert(0.0f, DOScale(*rect, 2.5f, 0.15f));
        _sequence.Insert(0.3f, DOScale(*rect, 1.25f, 0.15f));
    }
    if (_image != nullptr) {
        _sequence.Insert(0.2f, DOColor(*_image, endColor, 0.15f));
    }
    if (_canvasGroup != nullptr) {
        _sequence.Insert(0.35f, DOFade(*_canvasGroup, 0.0f, 0.2f));
    }
    EndAt(kMergedDuration);
}

// Starts at scale 0, so the burst grows out of nothing; growth and fade both end at 0.35, the time
// of the hand-back.
void BlockExplosionEffect::Animate(engine::Color color, engine::ui::RectTransform* parent,
                                   engine::Vector3 position) {
    engine::ui::RectTransform* rect = Begin(parent, position, 0.0f, color);
    if (rect != nullptr) {
        _sequence.Insert(0.0f, DOScale(*rect, 3.0f, 0.35f));
    }
    if (_canvasGroup != nullptr) {
        _sequence.Insert(0.15f, DOFade(*_canvasGroup, 0.0f, 0.2f));
    }
    EndAt(kRemovedDuration);
}

// The return is placed at a fixed time: a burst that does not travel would otherwise end
// with its last fade, earlier than the others of its chain.
void BlockExplosionEffect::EndAt(float time) {
    _sequence.InsertCallback(time, [this] { Repool(); });
}

void BlockExplosionEffect::Repool() {
    if (_poolsController != nullptr) {
        _poolsController->RepoolExplosionEffect(*this);
    }
}

} // namespace Kestrion::Tallyworks::Board::Effects
