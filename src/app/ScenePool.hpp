#pragma once

#include "engine/Component.hpp"
#include "framework/pools/ComponentPool.hpp"

#include <utility>

namespace app {

// Holds one of the scene's pools (block views, connector lines), so that the pool goes
// with the objects it hands out when the scene is torn down.
template <class T>
class ScenePool : public engine::Component {
public:
    ScenePool(engine::Prefab prefab, int extendAmount) : _pool(std::move(prefab), extendAmount) {}

    ComponentPool<T>& Pool() { return _pool; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    ComponentPool<T> _pool;
};

} // namespace app
