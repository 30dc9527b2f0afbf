#pragma once

#include <memory>

namespace engine {

// Base of everything a callback may be bound to. Callbacks keep a weak view of the
// token, so a notification never reaches an object that has been destroyed, even if
// it forgot to unsubscribe.
class Trackable {
public:
    Trackable() : _token(std::make_shared<char>()) {}
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<const void> LifeToken() const { return _token; }

private:
    std::shared_ptr<char> _token;
};

} // namespace engine
