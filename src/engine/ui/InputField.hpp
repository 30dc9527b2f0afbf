#pragma once

#include "engine/Callback.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/UIBehaviour.hpp"

#include <string>

namespace engine::ui {

class Label;

// A one-line text entry. A press on it gives it the focus (the event system's
// selection); typed text then arrives through EventSystem::InjectText. Its label shows
// the text, and the placeholder label shows while the text is empty.
class InputField : public UIBehaviour,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // In code points; 0 means no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    Label* TextComponent() const { return _textComponent; }
    void SetTextComponent(Label* label);
    Label* Placeholder() const { return _placeholder; }
    void SetPlaceholder(Label* label);

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& text) override;

private:
    void Apply(std::string text, bool notify);
    void Show();

    std::string _text;
    int _characterLimit = 0;
    bool _interactable = true;
    bool _focused = false;
    Label* _textComponent = nullptr;
    Label* _placeholder = nullptr;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
};

} // namespace engine::ui
