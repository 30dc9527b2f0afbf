/*
 * Queues collected rewards and shows them one at a time on a sliding panel. A request arrives
 * through the event, waits in the queue and is played by the collector mapped to its item; the
 * panel slides in for it and out after it, and then the next one starts. A request for an item
 * without a collector skips the queue and is paid directly, as are those still waiting when the
 * component is disabled.
 */
#include "progression/AnimatedResourcesCollectorController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/resources/ItemResource.hpp"
#include "framework/resources/Resource.hpp"
#include "progression/AnimatedResourceCollector.hpp"

#include <utility>

AnimatedResourcesCollectorController::AnimatedResourcesCollectorController(SceneReferences references)
    : _references(std::move(references)) {}

void AnimatedResourcesCollectorController::RequestCollect(CollectItemResourceEvent& event, ItemResource& item,
                                                          const CollectItemResourceDetails& details,
                                                          Callback onDone) {
    // With no listener the event would reach nobody and the reward would be lost, so it is paid
    // here instead.
    if (event.ListenerCount() > 0) {
        event.Invoke(&item, details, std::move(onDone));
        return;
    }
    PayAtOnce(&item, details, onDone);
}

void AnimatedResourcesCollectorController::Awake() {
    if (engine::ui::RectTransform* panel = _references.panel) {
        _activePos = panel->AnchoredPosition();
        // The hidden place is one panel width to the right: with a width of 300, an active x of
        // -20 gives 280.
        _inactivePos = _activePos + engine::Vector2{panel->GetRect().width, 0};
        panel->SetAnchoredPosition(_inactivePos);
    }
}

void AnimatedResourcesCollectorController::OnEnable() {
    if (_references.collectItemResourceEvent != nullptr) {
        _references.collectItemResourceEvent->Subscribe(
            engine::Bind<&AnimatedResourcesCollectorController::OnCollect>(this));
    }
}

void AnimatedResourcesCollectorController::OnDisable() {
    if (_references.collectItemResourceEvent != nullptr) {
        _references.collectItemResourceEvent->Unsubscribe(
            engine::Bind<&AnimatedResourcesCollectorController::OnCollect>(this));
    }
    // The screen hides: what waits is paid at once, as nothing here will show it.
    while (!_queue.empty()) {
        Request request = std::move(_queue.front());
        // Removed before it is paid, so that a callback which comes back into this object does not
        // find the same request still queued.
        _queue.pop_front();
        PayAtOnce(request.item, request.details, request.callback);
    }
}

void AnimatedResourcesCollectorController::PayAtOnce(ItemResource* item,
                                                     const CollectItemResourceDetails& details,
                                                     const Callback& callback) {
    // A missing item or variable pays nothing, but the callback below still reports completion, so
    // a requester that waits for it can go on.
    if (item != nullptr && item->variable != nullptr) {
        item->variable->Award(details.AmountToReward, details.EventSource);
    }
    if (callback) {
        callback(true, 1.0f);
    }
}

void AnimatedResourcesCollectorController::OnCollect(ItemResource* item, CollectItemResourceDetails details,
                                                     Callback callback) {
    const auto found = _references.resources.find(item);
    if (found == _references.resources.end() || found->second == nullptr) {
        // Nothing here shows it, but the reward is still the player's.
        PayAtOnce(item, details, callback);
        return;
    }
    _queue.push_back({item, std::move(details), std::move(callback)});
    // A non-null _current marks a reward in play; the new request then stays queued until SlideOut
    // has finished and calls PlayNext.
    if (_current == nullptr) {
        PlayNext();
    }
}

void AnimatedResourcesCollectorController::PlayNext() {
    if (_queue.empty()) {
        return;
    }
    Request request = std::move(_queue.front());
    _queue.pop_front();
    // The lookup relies on OnCollect, which queues only items that have a non-null collector in
    // this map.
    _current = _references.resources.at(request.item);
    // Ends any earlier slide first, so that two tweens do not move the panel at once.
    _sequence.Kill();
    if (_references.panel != nullptr) {
        _sequence = engine::tween::DOAnchorPos(*_references.panel, _activePos, _references.moveDuration);
    }
    _current->Owner().SetActive(true);
    Callback callback = std::move(request.callback);
    // Intermediate steps are not passed on: the requester's callback is kept for SlideOut, which
    // calls it once the panel has left, not when the balance is full.
    _current->PlayAnimation(request.details, [this, callback](bool completed, float /*progress*/) {
        if (completed) {
            SlideOut(callback);
        }
    });
}

void AnimatedResourcesCollectorController::SlideOut(Callback callback) {
    _sequence.Kill();
    auto done = [this, callback] {
        if (_current != nullptr) {
            _current->Owner().SetActive(false);
            _current = nullptr;
        }
        if (callback) {
            callback(true, 1.0f);
        }
        PlayNext();
    };
    // With no panel to move, or while disabled, there is no slide to wait for, so the closing
    // steps run at once and the requester still gets its callback.
    if (_references.panel == nullptr || !IsActiveAndEnabled()) {
        done();
        return;
    }
    _sequence = engine::tween::DOAnchorPos(*_references.panel, _inactivePos, _references.moveDuration)
                    .OnComplete(std::move(done));
}
