#pragma once

#include "engine/Component.hpp"
#include "engine/SceneObject.hpp"
#include "framework/pools/ObjectPool.hpp"

#include <type_traits>

// A pool handing out a component of each pooled object; the object it sits on is what
// gets switched on, off and re-parented.
template <class T>
class ComponentPool : public ObjectPool<T> {
    static_assert(std::is_base_of_v<engine::Component, T>);

public:
    using ObjectPool<T>::ObjectPool;

    engine::SceneObject* CastSceneObject(T& item) override { return &item.Owner(); }
};
