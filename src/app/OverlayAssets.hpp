#pragma once

#include "framework/events/EventAsset.hpp"
#include "shell/uitools/HighlightObjectEvent.hpp"
#include "shell/uitools/ShowIngameLoadingEvent.hpp"

namespace app {

// The requests that put an overlay over every screen: the highlight (darken all but some
// objects and holes) and the in-game loading cover. The shop, the race and the
// tutorials raise them; the overlays built over the screens answer.
struct OverlayAssets {
    HighlightObjectEvent highlightObject;
    SimpleEvent deactivateHighlight;
    ShowIngameLoadingEvent showIngameLoading;
    SimpleEvent hideIngameLoading;
};

} // namespace app
