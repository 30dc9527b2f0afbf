#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

class CollectItemResourceEvent;
class ItemResource;

// A developer driver of the reward fly-in: Test flies `amount` of its item in from its
// position, with the source "test", and logs when the requester is told.
class TestAnimatedResourcesCollector : public engine::Component {
public:
    struct SceneReferences {
        CollectItemResourceEvent* collectItemResourceEvent = nullptr;
        ItemResource* item = nullptr;
        engine::Vector3 position;
        int amount = 0;
    };

    explicit TestAnimatedResourcesCollector(SceneReferences references) : _references(references) {}

    void Test();

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    SceneReferences _references;
};
