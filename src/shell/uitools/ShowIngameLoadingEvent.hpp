#pragma once

#include "engine/WeakRef.hpp"
#include "framework/events/EventAsset.hpp"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

// What the in-game loading overlay shows: a message, and the objects that stay visible
// and touchable above it.
struct IngameLoadingData {
    std::string message;
    std::vector<engine::WeakRef<engine::SceneObject>> objectsToHighlight;
};

// The request to cover the screen while something runs; the overlay of the running app
// listens to it and to a hide event of its own.
class ShowIngameLoadingEvent : public GenericEvent<IngameLoadingData> {
public:
    using GenericEvent<IngameLoadingData>::Invoke;

    void Invoke(std::string message,
                std::vector<engine::WeakRef<engine::SceneObject>> objectsToHighlight) const {
        GenericEvent<IngameLoadingData>::Invoke({std::move(message), std::move(objectsToHighlight)});
    }
};
