#pragma once

#include "engine/Callback.hpp"
#include "engine/Trackable.hpp"
#include "framework/variables/ISerialized.hpp"

#include <utility>

// A reactive value that is not saved: writing it tells the listeners at once, inside the
// write. No key, no text, no dirty flag.
template <class T>
class ReactiveVariable : public engine::Trackable, public IValueChanger {
public:
    explicit ReactiveVariable(T value = T{}) : _val(std::move(value)) {}

    virtual const T& Value() { return _val; }
    virtual void SetValue(T value) {
        _val = std::move(value);
        _onValueChanged.Invoke();
    }
    operator const T&() { return Value(); } // NOLINT(google-explicit-constructor): reads as its value

    engine::Event<>& onValueChanged() { return _onValueChanged; }
    void Subscribe(engine::Callback<void()> callback) override { _onValueChanged.Add(std::move(callback)); }
    void Unsubscribe(const engine::Callback<void()>& callback) override { _onValueChanged.Remove(callback); }

protected:
    T _val;

private:
    engine::Event<> _onValueChanged;
};
