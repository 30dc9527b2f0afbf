#pragma once

#include "engine/Math.hpp"

#include <functional>

// How collected currency is shown arriving. This base shows nothing: the reward counts as
// collected at once and the progress jumps to the end. The game's fly-in derives from it.
class UI_RewardCollectionBase {
public:
    virtual ~UI_RewardCollectionBase() = default;

    virtual void OnCollected(engine::Vector3 startPosition, const std::function<void()>& onRewardCollected,
                             const std::function<void(float)>& onProgressChanged) {
        (void)startPosition;
        if (onRewardCollected) {
            onRewardCollected();
        }
        if (onProgressChanged) {
            onProgressChanged(1.0f);
        }
    }
};
