#pragma once

#include "engine/Component.hpp"
#include "engine/Context.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace SingletonDetail {

// The unqualified class name of a type ("Dispatcher" for Kestrion::Dispatcher).
std::string TypeName(const std::type_info& type);

} // namespace SingletonDetail

// Base of a scene component of which one instance is kept. The instance is found among
// the loaded scenes, never made on demand: scenes place it, or CreateInstance is called
// explicitly. A copy that starts while another is kept removes its own scene object. The
// kept instance is remembered in the current context, so another engine never sees it.
//
// Derived classes that override Start or OnDestroy must call these versions.
template <class T>
class Singleton : public engine::Component {
public:
    // Objects torn down without ever waking skip OnDestroy; never leave a dangling instance.
    ~Singleton() override { Forget(); }

    // The kept instance, or an active one found in the loaded scenes (then kept); null
    // when there is none.
    static T* Instance() {
        if (const Kept* kept = engine::FindContextSlot<Kept>();
            kept != nullptr && kept->instance != nullptr) {
            return static_cast<T*>(kept->instance);
        }
        const engine::Engine* engine = engine::Engine::Current();
        T* found = engine != nullptr ? engine->FindObjectOfType<T>() : nullptr;
        if (found != nullptr) {
            engine::ContextSlot<Kept>().instance = found;
        }
        return found;
    }

    // A new scene object in the active scene, named after T, carrying a T built from `arguments`.
    template <class... Arguments>
    static T& CreateInstance(Arguments&&... arguments) {
        engine::Engine* engine = engine::Engine::Current();
        if (engine == nullptr) {
            throw std::logic_error("Singleton::CreateInstance needs a running engine");
        }
        engine::SceneObject& object =
            engine->ActiveScene().CreateObject(SingletonDetail::TypeName(typeid(T)));
        return object.AddComponent<T>(std::forward<Arguments>(arguments)...);
    }

protected:
    explicit Singleton(bool dontDestroyOnLoad = false) : _dontDestroyOnLoad(dontDestroyOnLoad) {}

    void Start() override {
        Kept& kept = engine::ContextSlot<Kept>();
        if (Instance() == nullptr) {
            kept.instance = this;
        }
        if (kept.instance != this) {
            Owner().Destroy();
            return;
        }
        if (_dontDestroyOnLoad) {
            engine::SceneObject* root = &Owner();
            while (root->Parent() != nullptr) {
                root = root->Parent();
            }
            GetEngine().DontDestroyOnLoad(*root);
        }
    }

    // A duplicate removing itself must not take the kept instance with it.
    void OnDestroy() override { Forget(); }

private:
    // Held as the base so the comparisons above stay valid while a T is being torn down.
    struct Kept {
        Singleton* instance = nullptr;
    };

    void Forget() {
        if (Kept* kept = engine::FindContextSlot<Kept>(); kept != nullptr && kept->instance == this) {
            kept->instance = nullptr;
        }
    }

    bool _dontDestroyOnLoad;
};
