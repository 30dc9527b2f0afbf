/*
 * Builds a preset's button and keeps its colour in step with the selection. Template makes the
 * parts, Init finds them on the owner and hooks up the click, and a click goes to the controller,
 * which calls SetSelected back on the buttons it holds. The image's colour is the only record of
 * the selection kept here.
 */
#include "framework/remoteconfig/RCConfigObject.hpp"

#include "engine/render/DrawList.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/remoteconfig/RCConfigsController.hpp"

#include <utility>

engine::Prefab RCConfigObject::Template() {
    return {"RCConfigObject", [](engine::SceneObject& object) {
                object.AddComponent<engine::ui::RectTransform>().SetSizeDelta({0, 120});
                object.AddComponent<engine::ui::LayoutElement>().SetPreferredSize(-1, 120);
                object.AddComponent<engine::ui::Image>();
                object.AddComponent<engine::ui::Button>();
                engine::SceneObject& text = object.CreateChild("Label");
                auto& rect = text.AddComponent<engine::ui::RectTransform>();
                // Anchors in opposite corners with no extra size stretch the label over the whole
                // button.
                rect.SetAnchors({0, 0}, {1, 1});
                rect.SetSizeDelta({0, 0});
                auto& label = text.AddComponent<engine::ui::Label>();
                label.SetColor(engine::Color::Black());
                label.SetAlignment(engine::render::TextAlign::Center);
                label.SetRichText(false);
                // The label covers the button, so it must let clicks through to it.
                label.SetRaycastTarget(false);
                object.AddComponent<RCConfigObject>();
            }};
}

void RCConfigObject::Init(std::string name, std::string_view savedPresetName,
                          RCConfigsController& controller) {
    _name = std::move(name);
    _controller = &controller;
    _image = Owner().GetComponent<engine::ui::Image>();
    if (auto* label = Owner().GetComponentInChildren<engine::ui::Label>()) {
        label->SetText(_name);
    }
    // Init may run again on the same object. The handler is added only when the button differs
    // from the one already held, so a click never reaches the controller twice.
    if (engine::ui::Button* button = Owner().GetComponent<engine::ui::Button>(); button != _button) {
        if (_button != nullptr) {
            _button->OnClick().Remove(engine::Bind<&RCConfigObject::OnClick>(this));
        }
        _button = button;
        if (_button != nullptr) {
            _button->OnClick().Add(engine::Bind<&RCConfigObject::OnClick>(this));
        }
    }
    SetSelected(_name == savedPresetName);
}

void RCConfigObject::SetSelected(bool selected) {
    if (_image != nullptr) {
        _image->SetColor(selected ? kSelected : kUnselected);
    }
}

engine::Color RCConfigObject::ImageColor() const {
    // Without an image the button reports itself as unselected, whatever SetSelected was last
    // given.
    return _image != nullptr ? _image->GetColor() : kUnselected;
}

void RCConfigObject::OnClick() {
    if (_controller != nullptr) {
        _controller->Select(*this);
    }
}
