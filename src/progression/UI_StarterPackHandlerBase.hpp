#pragma once

#include "engine/Math.hpp"
#include "engine/tween/Sequence.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <functional>

namespace engine {
class SceneObject;
}
namespace engine::ui {
class RectTransform;
}

// A panel that shows while an offer is open. Told to update with animation, a panel that
// closes shrinks its content and then its own slot to nothing, so the list it stands in
// closes the gap smoothly; without, or when it was hidden, it takes its state at once.
// The widget sits on the panel's slot in the list, which keeps its place; the panel
// object is shown and hidden inside it.
class UI_StarterPackHandlerBase : public UIBehaviour_Component {
public:
    struct Parts {
        engine::SceneObject& starterPackPanel;
        engine::ui::RectTransform& content;
        float scaleDuration = 0.25f;
    };

    explicit UI_StarterPackHandlerBase(Parts parts);

    // `onComplete` runs once the panel has its new state (at once when nothing animates).
    void UpdateView(bool instant, std::function<void()> onComplete);
    bool IsShowing() const { return _isActive; }

protected:
    void Awake() override;
    unsigned Updates() const override { return kNoUpdates; }

    virtual bool IsStarterPackActive() = 0;
    virtual void SetState();

private:
    void RebuildLayout();

    Parts _parts;
    bool _isActive = false;
    engine::ui::RectTransform* _rectTransform = nullptr;
    engine::Vector2 _startSizeDelta;
    engine::tween::Sequence _collapse;
};
