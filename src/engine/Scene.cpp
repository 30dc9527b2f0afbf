#include "engine/Scene.hpp"

#include "engine/Engine.hpp"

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
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : _roots) {
        if (root->Name() == head) {
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::DestroyAll() {
    // Indices: OnDestroy callbacks may add roots, which are torn down too.
    for (std::size_t i = 0; i < _roots.size(); ++i) {
        _roots[i]->RunDestroy();
    }
    _roots.clear();
}

} // namespace engine
