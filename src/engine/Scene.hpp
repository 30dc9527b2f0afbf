#pragma once

#include "engine/SceneObject.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// A loaded scene: an ordered list of root objects.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }
    int BuildIndex() const { return _buildIndex; }
    Engine& GetEngine() const { return *_engine; }

    SceneObject& CreateObject(std::string name, bool active = true);
    SceneObject& Instantiate(const Prefab& prefab);

    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& Root(std::size_t index) const { return *_roots[index]; }
    // A root by name, or a descendant of one by a path "root/child".
    SceneObject* Find(std::string_view path) const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& root : _roots) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }

    // Tears every object down at once (disable, then destroy callbacks).
    void DestroyAll();

private:
    friend class SceneObject;
    friend class Engine;

    Engine* _engine;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace engine
