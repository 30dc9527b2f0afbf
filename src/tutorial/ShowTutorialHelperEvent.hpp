#pragma once

#include "engine/Math.hpp"
#include "framework/events/EventAsset.hpp"

#include <string>
#include <utility>

// A feature tutorial's speech bubble: its text, where it stands on the canvas and its scale.
struct ShowTutorialHelperData {
    std::string text;
    engine::Vector3 position;
    float scale = 1;
};

class ShowTutorialHelperEvent : public GenericEvent<const ShowTutorialHelperData&> {
public:
    using GenericEvent::Invoke;
    void Invoke(std::string text, engine::Vector3 position, float scale) const {
        Invoke(ShowTutorialHelperData{std::move(text), position, scale});
    }
};
