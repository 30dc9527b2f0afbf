#pragma once

#include <memory>

namespace engine {

// Base of everything a callback or a WeakRef (engine/WeakRef.hpp) may point at. Both keep
// a weak view of the life token, so nothing reaches an object that has been destroyed,
// even if it forgot to unsubscribe.
//
// A base's destructor runs after the derived members are gone, so the token must not wait
// for it: the engine ends the life of a scene object or component before destroying it,
// and a class the engine does not own calls EndLife() first thing in its destructor when a
// member's destructor might otherwise reach it through a weak reference.
class Trackable {
public:
    Trackable() : _token(std::make_shared<char>()) {}
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    // Expired once the life has ended.
    std::weak_ptr<const void> LifeToken() const { return _token; }

protected:
    // Ends the life now: weak references and bound callbacks see the object as gone.
    void EndLife() { _token.reset(); }

private:
    friend class Engine;
    friend class SceneObject;

    std::shared_ptr<char> _token;
};

} // namespace engine
