#pragma once

#include "engine/ui/UIBehaviour.hpp"

namespace engine::ui {

// Fades and locks a subtree: alphas multiply down the tree, and any group that is not
// interactable or does not block ray casts switches that off for everything below it,
// unless a group lower down ignores its parent groups.
class CanvasGroup : public UIBehaviour {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha); }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    // Whether `object` may take pointer handlers: every enabled group from it up to the
    // first that ignores its parents is interactable.
    static bool AllowsInteraction(const SceneObject& object);

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui
