#include "engine/Scene.hpp"

#include "engine/Engine.hpp"

#include <algorithm>

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : _engine(&engine), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, bool active) {
    _roots.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(*_engine, *this, nullptr, std::move(name), active)));
    SceneObject& object = *_roots.back();
    return object;
}

SceneObject& Scene::Instantiate(const Prefab& prefab) {
    SceneObject& object = CreateObject(prefab.name, false);
    if (prefab.build) {
        prefab.build(object);
    }
    object.SetActive(prefab.active);
    return object;
}

SceneObject* Scene::Find(std::string_view path) const {
    return SceneObject::FindIn(_roots, path);
}

void Scene::DestroyAll() {
    // Callbacks may add roots, reorder them or move them out, so indices would skip
    // one, which would then be freed while still enabled: go on until none is left
    // that has not been torn down.
    for (;;) {
        auto next =
            std::find_if(_roots.begin(), _roots.end(), [](const auto& root) { return !root->_tearingDown; });
        if (next == _roots.end()) {
            break;
        }
        (*next)->RunDestroy();
    }
    _roots.clear();
}

} // namespace engine
