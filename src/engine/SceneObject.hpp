#pragma once

#include "engine/Component.hpp"
#include "engine/Trackable.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Engine;
class Scene;

// A template of a scene object: a builder that adds components and children to a
// fresh object. Instantiate builds it while the object is inactive and then activates
// it, so every component is wired before its Awake.
struct Prefab {
    std::string name;
    std::function<void(class SceneObject&)> build;
    bool active = true;
};

class SceneObject : public Trackable {
public:
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    SceneObject* Parent() const { return _parent; }
    Scene& GetScene() const { return *_scene; }
    Engine& GetEngine() const { return *_engine; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children[index]; }
    // Position among its siblings (or among the scene's roots).
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);

    SceneObject& CreateChild(std::string name, bool active = true);
    SceneObject& Instantiate(const Prefab& prefab);
    // Moves this object under another parent (nullptr: a root of its scene). Enable
    // and disable follow if its active-in-hierarchy changes. Refused for an object that
    // is being torn down, and into one.
    void SetParent(SceneObject* parent);

    // A direct child by name, or a descendant by a path "a/b/c". Empty segments are
    // skipped ("a//b/" is "a/b"); a path without any name finds nothing.
    SceneObject* Find(std::string_view path) const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* match = dynamic_cast<T*>(c.get()); match != nullptr && !c->_destroyed) {
                return match;
            }
        }
        return nullptr;
    }

    // This object's own components of type T, in the order they were added.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (auto* match = dynamic_cast<T*>(c.get()); match != nullptr && !c->_destroyed) {
                found.push_back(match);
            }
        }
        return found;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        Walk(includeInactive, [&](const SceneObject& o) {
            for (const auto& c : o._components) {
                if (auto* match = dynamic_cast<T*>(c.get()); match != nullptr && !c->_destroyed) {
                    found.push_back(match);
                }
            }
            return true;
        });
        return found;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->_parent) {
            if (T* match = o->GetComponent<T>()) {
                return match;
            }
        }
        return nullptr;
    }

    // Destruction happens at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return _destroyPending; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend void Destroy(Component&);

    SceneObject(Engine& engine, Scene& scene, SceneObject* parent, std::string name, bool active);

    void Attach(std::unique_ptr<Component> component);
    // Visits this object and its descendants, parents first; stops when visit returns false.
    bool Walk(bool includeInactive, const std::function<bool(const SceneObject&)>& visit) const;
    void RefreshSubtree();
    // Visits the children as they stood when the walk began, skipping any that a
    // callback moved away meanwhile (its move brought it up to date itself).
    void ForEachChild(const std::function<void(SceneObject&)>& visit);
    void DestroyComponents();
    static SceneObject* FindIn(const std::vector<std::unique_ptr<SceneObject>>& among, std::string_view path);
    void MarkDestroyed();
    void RunDestroy();
    void MoveToScene(Scene& scene);
    std::vector<std::unique_ptr<SceneObject>>& Siblings();
    std::unique_ptr<SceneObject> Detach();

    Engine* _engine;
    Scene* _scene;
    SceneObject* _parent;
    std::string _name;
    bool _activeSelf;
    bool _destroyPending = false;
    bool _tearingDown = false;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<SceneObject>> _children;
};

void Destroy(SceneObject& object);
void Destroy(Component& component);

} // namespace engine
