/*
 * Builds a new text object for each message, animates it and lets it destroy itself, so several
 * messages can be on screen at once. ScreenMessageReferencer must wake first, since it supplies
 * the template and parent; ShowMessage gives null while either is missing.
 */
#include "shell/uitools/ScreenMessage.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

void ScreenMessage::SetTemplate(engine::ui::Label* messageObject, engine::SceneObject* parent) {
    _messageObject = messageObject;
    _parent = parent;
}

engine::ui::Label* ScreenMessage::ShowMessage(const std::string& text, std::optional<engine::Color> color,
                                              std::optional<int> fontSize) {
    // Both are weak references, so they are read anew at each call: the screen that gave them may
    // be gone.
    const engine::ui::Label* pattern = _messageObject.Get();
    engine::SceneObject* parent = _parent.Get();
    if (pattern == nullptr || parent == nullptr) {
        return nullptr;
    }
    // The engine builds objects rather than cloning them: the copy takes the template's
    // rect and text settings.
    engine::SceneObject& copy = parent->CreateChild("Screen Message");
    auto& rect = copy.AddComponent<engine::ui::RectTransform>();
    if (const engine::ui::RectTransform* from = pattern->Rect()) {
        rect.SetAnchors(from->AnchorMin(), from->AnchorMax());
        rect.SetPivot(from->Pivot());
        rect.SetSizeDelta(from->SizeDelta());
    }
    rect.SetLocalPosition(_look.startPosition);
    auto& label = copy.AddComponent<engine::ui::Label>();
    label.SetAlignment(pattern->Alignment());
    label.SetBold(pattern->Bold());
    // The message must not take touches meant for what lies under it.
    label.SetRaycastTarget(false);
    label.SetText(text);
    label.SetFontSize(static_cast<float>(fontSize.value_or(_look.fontSize)));
    engine::Color tint = color.value_or(_look.color);
    // The look's start alpha replaces the alpha of a colour passed in.
    tint.a = _look.startAlpha;
    label.SetColor(tint);

    // The move lasts as long as the two fades below together.
    engine::tween::DOLocalMove(rect, _look.startPosition + _look.direction * _look.movingSize,
                               _look.movingTime);
    // With the default look the label fades to 0.8 over 1.125 seconds, then to 0 over the last
    // 0.375. The callback holds the copy by reference, and the link ties the sequence to that
    // object.
    engine::tween::Tweens::NewSequence()
        .Append(engine::tween::DOFade(label, _look.endAlpha, _look.movingTime * (1.0f - _look.fadePercent)))
        .Append(engine::tween::DOFade(label, 0.0f, _look.movingTime * _look.fadePercent))
        .OnComplete([&copy] { copy.Destroy(); })
        .SetLink(copy);
    // The caller must not keep this pointer past the fade, as the label goes with its object.
    return &label;
}

void ScreenMessageReferencer::Awake() {
    _screenMessage.SetTemplate(Owner().GetComponentInChildren<engine::ui::Label>(true), &Owner());
}
