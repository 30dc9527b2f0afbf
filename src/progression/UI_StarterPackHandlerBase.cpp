/*
 * Shows or hides an offer's panel, at once or by a collapse that closes its slot in the list.
 * UpdateView asks the derived class whether the offer is open, compares that with the last answer
 * and animates just the change from open to closed. Both ways end in SetState, which applies
 * _isActive to the objects and rebuilds the layout.
 */
#include "progression/UI_StarterPackHandlerBase.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"

#include <utility>

UI_StarterPackHandlerBase::UI_StarterPackHandlerBase(Parts parts) : _parts(std::move(parts)) {}

// The slot's size is remembered as soon as the widget wakes, so that a view updated
// before its first frame already restores the right size.
void UI_StarterPackHandlerBase::Awake() {
    _rectTransform = engine::ui::RectTransform::Of(Owner());
    if (_rectTransform != nullptr) {
        _startSizeDelta = _rectTransform->SizeDelta();
    }
}

void UI_StarterPackHandlerBase::UpdateView(bool instant, std::function<void()> onComplete) {
    // A collapse still running finishes first: whoever waits on it is told.
    _collapse.Kill(true);
    // Read after the kill, because completing the old collapse runs SetState and the waiting
    // callback, and both may depend on the earlier _isActive.
    const bool wasActive = _isActive;
    _isActive = IsStarterPackActive();
    const auto complete = [&onComplete] {
        if (onComplete) {
            onComplete();
        }
    };
    if (instant || !wasActive || _rectTransform == nullptr) {
        SetState();
        complete();
        return;
    }
    // Open before and still open: nothing to animate, so the caller is told straight away.
    if (_isActive) {
        complete();
        return;
    }
    _collapse = engine::tween::Tweens::NewSequence();
    // Both tweens start together, but the slot takes twice as long: with 0.25 the content is gone
    // after 0.25 s and the gap closes after 0.5 s. The layout is rebuilt on each update so the
    // neighbours follow.
    _collapse.Append(engine::tween::DOScale(_parts.content, 0.0f, _parts.scaleDuration))
        .Join(engine::tween::DOSizeDelta(*_rectTransform, {0, 0}, 2 * _parts.scaleDuration))
        .SetLink(*this)
        .OnUpdate([this] { RebuildLayout(); })
        .OnComplete([this, onComplete = std::move(onComplete)] {
            if (onComplete) {
                onComplete();
            }
            SetState();
        });
}

void UI_StarterPackHandlerBase::SetState() {
    _parts.starterPackPanel.SetActive(_isActive);
    // A collapse leaves the size and scale at zero, so both are restored before the panel can be
    // seen again.
    if (_isActive) {
        if (_rectTransform != nullptr) {
            _rectTransform->SetSizeDelta(_startSizeDelta);
        }
        _parts.content.SetLocalScale({1, 1, 1});
    }
    RebuildLayout();
}

void UI_StarterPackHandlerBase::RebuildLayout() {
    if (_rectTransform == nullptr) {
        return;
    }
    // The parent is rebuilt where there is one, since the slot's size also moves its siblings.
    engine::ui::RectTransform* parent =
        Owner().Parent() != nullptr ? engine::ui::RectTransform::Of(*Owner().Parent()) : nullptr;
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(parent != nullptr ? *parent : *_rectTransform);
}
