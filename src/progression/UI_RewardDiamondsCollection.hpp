#pragma once

#include "framework/resources/UI_RewardCollectionBase.hpp"

class Vector3ActionActionFloatEvent;

// Collected diamonds of a reward list arrive through the coin shower: the collection
// counts as done once the coins have landed. With no shower on screen they arrive at once.
class UI_RewardDiamondsCollection : public UI_RewardCollectionBase {
public:
    explicit UI_RewardDiamondsCollection(Vector3ActionActionFloatEvent& onPlayDiamondsAnimation)
        : _onPlayDiamondsAnimation(onPlayDiamondsAnimation) {}

    void OnCollected(engine::Vector3 startPosition, const std::function<void()>& onRewardCollected,
                     const std::function<void(float)>& onProgressChanged) override;

private:
    Vector3ActionActionFloatEvent& _onPlayDiamondsAnimation;
};
