#pragma once

#include "engine/SceneObject.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

// A component type that designer data names ("GraphicRaycaster"): the UI configuration
// lists the types a screen switches off while closed or without focus, and transitions
// name the parts they need. The engine's UI parts are known by their class names; the
// game adds its own with Register.
class ComponentType {
public:
    template <class T>
    static ComponentType Of(std::string name) {
        return ComponentType(
            std::move(name), std::type_index(typeid(T)),
            [](const engine::SceneObject& object) -> engine::Component* { return object.GetComponent<T>(); },
            [](const engine::SceneObject& root) {
                std::vector<engine::Component*> found;
                for (T* component : root.GetComponentsInChildren<T>(true)) {
                    found.push_back(component);
                }
                return found;
            });
    }

    // A later registration under the same name replaces the earlier one.
    static void Register(ComponentType type);
    static std::optional<ComponentType> Find(std::string_view name);

    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }
    // The first component of this type on the object, or null.
    engine::Component* FindOn(const engine::SceneObject& object) const { return _findOn(object); }
    // Every component of this type on the object and below it, inactive ones included,
    // parents first.
    std::vector<engine::Component*> FindBelow(const engine::SceneObject& root) const {
        return _findBelow(root);
    }

private:
    using FindOnObject = std::function<engine::Component*(const engine::SceneObject&)>;
    using FindInSubtree = std::function<std::vector<engine::Component*>(const engine::SceneObject&)>;

    ComponentType(std::string name, std::type_index type, FindOnObject findOn, FindInSubtree findBelow)
        : _name(std::move(name)), _type(type), _findOn(std::move(findOn)), _findBelow(std::move(findBelow)) {}

    std::string _name;
    std::type_index _type;
    FindOnObject _findOn;
    FindInSubtree _findBelow;
};
