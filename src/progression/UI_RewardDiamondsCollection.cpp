/*
 * Puts the diamonds animation ahead of the base class's collection, which runs as the animation's
 * completion callback.
 */
#include "progression/UI_RewardDiamondsCollection.hpp"

#include "framework/events/EventAsset.hpp"

void UI_RewardDiamondsCollection::OnCollected(engine::Vector3 startPosition,
                                              const std::function<void()>& onRewardCollected,
                                              const std::function<void(float)>& onProgressChanged) {
    // With no listener nobody would call the completion back, so the base class runs directly.
    if (_onPlayDiamondsAnimation.ListenerCount() == 0) {
        UI_RewardCollectionBase::OnCollected(startPosition, onRewardCollected, onProgressChanged);
        return;
    }
    // The callbacks are copied into the lambda because it may run after this call has returned.
    _onPlayDiamondsAnimation.Invoke(
        startPosition,
        [this, startPosition, onRewardCollected, onProgressChanged] {
            UI_RewardCollectionBase::OnCollected(startPosition, onRewardCollected, onProgressChanged);
        },
        onProgressChanged);
}
