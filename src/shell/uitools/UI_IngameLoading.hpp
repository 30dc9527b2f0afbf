#pragma once

#include "engine/Component.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/events/EventAsset.hpp"
#include "shell/uitools/HighlighterUtility.hpp"
#include "shell/uitools/ShowIngameLoadingEvent.hpp"

#include <vector>

namespace engine::ui {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class Label;
} // namespace engine::ui

class CirclesLoadingAnimation;

// Covers the screen with a message and a spinner while something runs (a purchase, say),
// so that nothing below takes a touch until it is hidden; chosen objects stay visible and
// touchable above it. While enabled it follows its show and hide events.
class UI_IngameLoading : public engine::Component {
public:
    struct Parts {
        CirclesLoadingAnimation& circlesLoadingAnimation;
        engine::ui::CanvasGroup& canvasGroup;
        engine::ui::Canvas& canvas;
        engine::ui::GraphicRaycaster& graphicRaycaster;
        engine::ui::Label& messageText;
    };

    UI_IngameLoading(ShowIngameLoadingEvent& onShowIngameLoading, SimpleEvent& onHideIngameLoading,
                     Parts parts, float fadeDuration);

    const std::vector<HighlightedObject>& HighlightedObjects() const { return _highlightedObjects; }
    // The overlay takes the screen's touches.
    bool Blocking() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Show(IngameLoadingData data);
    void Hide();

    ShowIngameLoadingEvent& _onShowIngameLoading;
    SimpleEvent& _onHideIngameLoading;
    CirclesLoadingAnimation& _circlesLoadingAnimation;
    engine::ui::CanvasGroup& _canvasGroup;
    engine::ui::Canvas& _canvas;
    engine::ui::GraphicRaycaster& _graphicRaycaster;
    engine::ui::Label& _messageText;
    float _fadeDuration;
    engine::tween::Tweener _tween;
    std::vector<HighlightedObject> _highlightedObjects;
};
