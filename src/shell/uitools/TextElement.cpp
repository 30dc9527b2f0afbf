/*
 * Keeps the label found on first use as a weak reference; SetText goes through that lookup and
 * drops the text without a label.
 */
#include "shell/uitools/TextElement.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"

engine::ui::Label* TextElement::ThisText() {
    if (!_text.IsSet()) {
        _text = Owner().GetComponent<engine::ui::Label>();
    }
    return _text.Get();
}

void TextElement::SetText(std::string text) {
    if (engine::ui::Label* label = ThisText()) {
        label->SetText(std::move(text));
    }
}
