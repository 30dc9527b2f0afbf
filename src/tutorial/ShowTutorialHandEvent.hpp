#pragma once

#include "engine/Math.hpp"
#include "framework/events/EventAsset.hpp"

#include <utility>
#include <vector>

namespace engine::ui {
class RectTransform;
}

// What a feature tutorial points at: the hand goes to the first target, moved by the
// offset, pointing along the direction.
struct ShowTutorialHandData {
    std::vector<engine::ui::RectTransform*> targets;
    engine::Vector2 offset;
    engine::Vector2 direction;
    float scale = 1;
};

class ShowTutorialHandEvent : public GenericEvent<const ShowTutorialHandData&> {
public:
    using GenericEvent::Invoke;
    // Callers always pass at least one target.
    void Invoke(std::vector<engine::ui::RectTransform*> targets, engine::Vector2 offset,
                engine::Vector2 direction, float scale) const {
        Invoke(ShowTutorialHandData{std::move(targets), offset, direction, scale});
    }
};
