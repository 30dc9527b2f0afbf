/*
 * Edits a UTF-8 string and keeps two labels in step with it. Focus goes through the event system:
 * activating selects the owner, while OnSelect and OnDeselect flip the focus flag that typed input
 * depends on. Typed and assigned text both end in Apply, which cuts to the limit, stops if nothing
 * changed, refreshes the labels and only then notifies.
 */
#include "engine/ui/InputField.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"

namespace engine::ui {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so 0xA9 matches while ASCII and lead bytes do
// not.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += IsContinuation(c) ? 0 : 1;
    }
    return count;
}

// Strips trailing continuation bytes and then the byte before them, so the pair 0xC3 0xA9 goes in
// one step; empty text stays empty.
void DropLastCodePoint(std::string& text) {
    while (!text.empty() && IsContinuation(text.back())) {
        text.pop_back();
    }
    if (!text.empty()) {
        text.pop_back();
    }
}

} // namespace

void InputField::SetText(std::string text) {
    Apply(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Apply(std::move(text), false);
}

void InputField::SetTextComponent(Label* label) {
    _textComponent = label;
    Show();
}

void InputField::SetPlaceholder(Label* label) {
    _placeholder = label;
    Show();
}

void InputField::ActivateInputField() {
    GetEngine().System<EventSystem>().SetSelectedGameObject(&Owner());
}

void InputField::DeactivateInputField() {
    EventSystem& events = GetEngine().System<EventSystem>();
    if (events.CurrentSelectedGameObject() == &Owner()) {
        events.SetSelectedGameObject(nullptr);
    }
}

void InputField::OnPointerDown(PointerEventData& /*data*/) {
    if (_interactable && CanvasGroup::AllowsInteraction(Owner())) {
        ActivateInputField();
    }
}

void InputField::OnSelect() {
    _focused = true;
}

void InputField::OnDeselect() {
    if (_focused) {
        // Cleared before the callback runs, so a second deselect during it does not report the end
        // of the edit again.
        _focused = false;
        _onEndEdit.Invoke(_text);
    }
}

void InputField::OnTextInput(const std::string& typed) {
    if (!_focused || !_interactable) {
        return;
    }
    std::string next = _text;
    for (const char c : typed) {
        if (c == '\b') {
            DropLastCodePoint(next);
        } else if (c == '\n' || c == '\r') {
            // Applied before the focus is given up, so that end-edit listeners get the new text.
            // Whatever follows the line break in the typed string is dropped.
            Apply(std::move(next), true);
            DeactivateInputField();
            return;
        } else if (_characterLimit <= 0 || IsContinuation(c) ||
                   CodePoints(next) < static_cast<std::size_t>(_characterLimit)) {
            next.push_back(c);
        }
    }
    Apply(std::move(next), true);
}

void InputField::Apply(std::string text, bool notify) {
    if (_characterLimit > 0) {
        while (CodePoints(text) > static_cast<std::size_t>(_characterLimit)) {
            DropLastCodePoint(text);
        }
    }
    if (text == _text) {
        return;
    }
    _text = std::move(text);
    Show();
    if (notify) {
        _onValueChanged.Invoke(_text);
    }
}

void InputField::Show() {
    if (_textComponent != nullptr) {
        // With markup off, typed tags show as plain characters.
        _textComponent->SetRichText(false);
        _textComponent->SetText(_text);
    }
    if (_placeholder != nullptr) {
        _placeholder->SetEnabled(_text.empty());
    }
}

} // namespace engine::ui
