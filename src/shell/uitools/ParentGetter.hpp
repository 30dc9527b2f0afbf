#pragma once

#include "engine/SceneObject.hpp"
#include "engine/WeakRef.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

// A widget that works for the nearest T above it (a row for its list, say).
template <class T>
class ParentGetter : public UIBehaviour_Component {
public:
    // Looked up on first use and kept; null when there is none.
    T* Parent() {
        if (!_parent.IsSet()) {
            engine::SceneObject* above = Owner().Parent();
            _parent = engine::WeakRef<T>(above != nullptr ? above->GetComponentInParent<T>() : nullptr);
        }
        return _parent.Get();
    }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::WeakRef<T> _parent;
};
