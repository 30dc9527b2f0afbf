#pragma once

#include "engine/Callback.hpp"
#include "engine/Trackable.hpp"

#include <string>

// Root of every persisted variable: what a UI label needs to show any of them. Variables
// are data assets made by the composition root and kept for the whole run.
class DisplayStringValueScriptableObject : public engine::Trackable {
public:
    // Text of the current value for labels.
    virtual std::string DisplayValue() const = 0;
    virtual std::string DisplayDefaultValue() const = 0;
    virtual std::string GetSerializedDefaultValue() const = 0;

    // Told after the value's own listeners whenever the value changes.
    engine::Event<>& OnDisplayValueChanged() { return _onDisplayValueChanged; }

private:
    engine::Event<> _onDisplayValueChanged;
};
