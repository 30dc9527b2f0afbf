#pragma once

#include "engine/Scheduler.hpp"
#include "engine/WeakRef.hpp"
#include "shell/uitools/ParentGetter.hpp"

#include <cstddef>
#include <vector>

class UI_IAPPack;

namespace engine::ui {
class ContentSizeFitter;
}

// Shows its object exactly while its pack view's pack is on sale, each time the screen
// opens, and then has the layout fitters above it fit again, one after another: each is
// off for one frame and on again. A pack that is not an activatable one is left alone.
class UI_IAPPackActivator : public ParentGetter<UI_IAPPack> {
public:
    void Activated() override;

protected:
    void OnDestroy() override { StopRefresh(); }

private:
    void FindFitters();
    void RefreshFrom(std::size_t index);
    void StopRefresh();

    bool _fittersFound = false;
    std::vector<engine::WeakRef<engine::ui::ContentSizeFitter>> _contentSizeFitters;
    // The fitter switched off for the frame, and the call that switches it on again.
    engine::WeakRef<engine::ui::ContentSizeFitter> _switchedOff;
    engine::DelayedCall _switchOn;
};
