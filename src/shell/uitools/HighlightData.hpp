#pragma once

#include "engine/WeakRef.hpp"
#include "shell/uitools/HighlightMaskDataBase.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
}

// One request to the highlighter: what to lift above the fader, what the fader does when
// touched, how dark it gets and where it has holes.
struct HighlightData {
    std::vector<engine::WeakRef<engine::SceneObject>> objectsToHighlight;
    std::function<void()> onFaderClicked;
    // The lifted objects stay touchable.
    bool addGraphicRaycaster = false;
    // The fader's alpha; the highlighter's own when absent.
    std::optional<float> opacity;
    bool instant = false;
    // The fader catches touches (and so blocks what it covers).
    bool addGraphicRaycasterFader = false;
    // Clears the current highlight first and applies this one a frame later.
    bool overrideOldHighlight = false;
    std::vector<std::shared_ptr<const HighlightMaskDataBase>> highlightMasks;

    HighlightData& AddMasks(std::vector<std::shared_ptr<const HighlightMaskDataBase>> masks) {
        highlightMasks = std::move(masks);
        return *this;
    }
};
