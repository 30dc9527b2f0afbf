#pragma once

#include "engine/Math.hpp"
#include "framework/events/EventAsset.hpp"

#include <functional>
#include <string>

class ItemResource;

struct CollectItemResourceDetails {
    engine::Vector3 ParticleEmitPosition;
    int AmountToReward = 0;
    std::string EventSource;
};

// The request to animate collected currency and credit it; the callback takes (collected, progress).
class CollectItemResourceEvent
    : public Event_T3<ItemResource*, CollectItemResourceDetails, std::function<void(bool, float)>> {};
