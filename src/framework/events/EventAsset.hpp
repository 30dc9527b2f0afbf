#pragma once

#include "engine/Callback.hpp"
#include "engine/Math.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

// An event held in a data asset: raising it calls every listener at once, in the order
// they subscribed. A listener subscribed twice runs twice; Unsubscribe takes one out.
template <class... Args>
class EventAsset {
public:
    using Handler = engine::Callback<void(Args...)>;

    void Subscribe(Handler callback) { _event.Add(std::move(callback)); }
    void Unsubscribe(const Handler& callback) { _event.Remove(callback); }
    void Invoke(Args... arguments) const { _event.Invoke(std::move(arguments)...); }
    std::size_t ListenerCount() const { return _event.Count(); }

private:
    engine::Event<Args...> _event;
};

class SimpleEvent : public EventAsset<> {};

template <class T>
class GenericEvent : public EventAsset<T> {};

template <class T, class U>
class Event_T2 : public EventAsset<T, U> {};

template <class T, class U, class V>
class Event_T3 : public EventAsset<T, U, V> {};

template <class T, class U, class V, class W>
class Event_T4 : public EventAsset<T, U, V, W> {};

// The remote-config fetch result among others.
class BoolEvent : public GenericEvent<bool> {};
class IntEvent : public GenericEvent<int> {};
class FloatEvent : public GenericEvent<float> {};
class StringEvent : public GenericEvent<std::string> {};

// A position with a callback to run and one that takes a float.
class Vector3ActionActionFloatEvent
    : public Event_T3<engine::Vector3, std::function<void()>, std::function<void(float)>> {};
// Raised by the sign-in service: success, then two texts.
class FirebaseLoginWithProviderEvent : public Event_T3<bool, std::string, std::string> {};
