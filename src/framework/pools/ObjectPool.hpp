#pragma once

#include "engine/Component.hpp"
#include "engine/SceneObject.hpp"
#include "framework/logging/LogChannel.hpp"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// Scene objects made ahead of play and handed out again, so that nothing is built during
// a move. Idle objects wait switched off under the pool's parent; the one returned
// longest ago goes out first. A pool never shrinks and never destroys its objects:
// while handed out they belong to the caller, until it gives them back with InsertObject.
// The pool itself outlives scenes: the scene that holds its objects initialises it again
// when it loads.
//
// T is engine::SceneObject or a component carried by the prefab's root object. Only
// scene objects and ComponentPool know how to reach the scene object they switch.
template <class T>
class ObjectPool {
    static_assert(std::is_same_v<T, engine::SceneObject> || std::is_base_of_v<engine::Component, T>);

public:
    // Runs on every object given back, before it is switched off (to stop its tweens).
    using ReturnHook = std::function<void(engine::SceneObject&)>;

    ObjectPool(engine::Prefab prefab, int extendAmount)
        : _template(std::move(prefab)), _extendAmount(extendAmount) {
        if (_extendAmount < 1) {
            // Growing by nothing would leave an empty pool unable to hand anything out.
            CoreLogger::Warn("extendAmount " + std::to_string(extendAmount) + " of pool '" + _template.name +
                                 "' is below 1; using 1",
                             {"ObjectPool"});
            _extendAmount = 1;
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    virtual ~ObjectPool() = default;

    // Starts over with an empty queue under `parent` (objects of an earlier call are
    // forgotten, not destroyed) and fills it with `count` objects.
    void Initialize(int count, engine::SceneObject& parent) {
        _pool.emplace();
        _parent = &parent;
        Extend(count);
    }

    bool Initialized() const { return _pool.has_value(); }
    int Count() const { return _pool ? static_cast<int>(_pool->size()) : 0; }
    int ExtendAmount() const { return _extendAmount; }
    void SetReturnHook(ReturnHook hook) { _returnHook = std::move(hook); }

    virtual void Extend(int count) {
        for (int i = 0; i < count; ++i) {
            InstantiateObject();
        }
    }

    virtual void InstantiateObject() {
        RequireInitialized();
        engine::SceneObject& object = _parent->Instantiate(_template);
        T* item = nullptr;
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            item = &object;
        } else {
            item = object.GetComponent<T>();
            if (item == nullptr) {
                throw std::logic_error("[ObjectPool] - prefab '" + _template.name +
                                       "' does not carry the pooled component");
            }
        }
        ResetObject(*item);
        _pool->push_back(item);
    }

    virtual T& GetObject() {
        RequireInitialized();
        if (_pool->empty()) {
            Extend(_extendAmount);
        }
        T& item = *_pool->front();
        _pool->pop_front();
        ActivateObject(item);
        return item;
    }

    virtual void ActivateObject(T& item) {
        if (engine::SceneObject* object = CastSceneObject(item)) {
            object->SetActive(true);
        }
    }

    virtual engine::SceneObject* CastSceneObject(T& item) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return &item;
        } else {
            CoreLogger::Error("CastSceneObject is not defined for this pool's type", {"ObjectPool"});
            return nullptr;
        }
    }

    virtual void InsertObject(T& item) {
        RequireInitialized();
        if (_returnHook) {
            if (engine::SceneObject* object = CastSceneObject(item)) {
                _returnHook(*object);
            }
        }
        ResetObject(item);
        if (std::find(_pool->begin(), _pool->end(), &item) == _pool->end()) {
            _pool->push_back(&item);
        }
        if (engine::SceneObject* object = CastSceneObject(item)) {
            object->SetParent(_parent);
        }
    }

    virtual void ResetObject(T& item) {
        if (engine::SceneObject* object = CastSceneObject(item)) {
            object->SetActive(false);
        }
    }

private:
    void RequireInitialized() const {
        if (!_pool) {
            throw std::logic_error("[ObjectPool] - pool '" + _template.name + "' used before Initialize");
        }
    }

    engine::Prefab _template;
    int _extendAmount;
    std::optional<std::deque<T*>> _pool;
    engine::SceneObject* _parent = nullptr;
    ReturnHook _returnHook;
};
