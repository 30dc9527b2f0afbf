#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"

#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class Image;
class Label;
} // namespace engine::ui

class RCConfigsController;

// One preset's button in the debug preset selector: its name, green while it is the
// preset the next start-up applies. Clicking it makes it that preset.
class RCConfigObject : public engine::Component {
public:
    static constexpr engine::Color kSelected{0, 1, 0, 1};
    static constexpr engine::Color kUnselected{1, 1, 1, 1};

    // The button every preset gets unless the scene gives another: an image with a label
    // child, a button and this component. A template of its own needs the same parts.
    static engine::Prefab Template();

    // Shows `name`; green when `savedPresetName` is that name.
    void Init(std::string name, std::string_view savedPresetName, RCConfigsController& controller);

    const std::string& PresetName() const { return _name; }
    void SetSelected(bool selected);
    engine::Color ImageColor() const;
    engine::ui::Button* Button() const { return _button; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void OnClick();

    std::string _name;
    RCConfigsController* _controller = nullptr;
    engine::ui::Button* _button = nullptr;
    engine::ui::Image* _image = nullptr;
};
