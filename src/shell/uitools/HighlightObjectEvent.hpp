#pragma once

#include "framework/events/EventAsset.hpp"
#include "shell/uitools/HighlightData.hpp"

// The request to darken the screen but for some objects and holes; the highlighter of
// the running app listens to it.
class HighlightObjectEvent : public GenericEvent<HighlightData> {
public:
    using GenericEvent<HighlightData>::Invoke;

    // Raises a request built from these, without masks, and returns it as raised.
    HighlightData Invoke(std::vector<engine::WeakRef<engine::SceneObject>> objectsToHighlight,
                         std::function<void()> onFaderClicked, bool addGraphicRaycaster,
                         std::optional<float> opacity, bool instant, bool addGraphicRaycasterFader) const {
        HighlightData data;
        data.objectsToHighlight = std::move(objectsToHighlight);
        data.onFaderClicked = std::move(onFaderClicked);
        data.addGraphicRaycaster = addGraphicRaycaster;
        data.opacity = opacity;
        data.instant = instant;
        data.addGraphicRaycasterFader = addGraphicRaycasterFader;
        GenericEvent<HighlightData>::Invoke(data);
        return data;
    }
};
