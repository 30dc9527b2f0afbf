#pragma once

#include "engine/Component.hpp"
#include "engine/render/DrawList.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/pools/ComponentPool.hpp"
#include "shell/uitools/HighlightObjectEvent.hpp"
#include "shell/uitools/HighlighterMask.hpp"
#include "shell/uitools/HighlighterUtility.hpp"

#include <functional>
#include <vector>

namespace engine::ui {
class Button;
class Canvas;
class GraphicRaycaster;
class Image;
class RectTransform;
class SoftMask;
} // namespace engine::ui

// Darkens the screen but for what a request lifts above it and the holes it cuts. It sits
// on its own canvas over the screens; while enabled it follows the request and
// deactivation events.
class UI_Highlighter : public engine::Component {
public:
    struct Parts {
        engine::ui::Canvas& canvas;
        // The canvas's ray-caster: the fader catches touches only while it is on.
        engine::ui::GraphicRaycaster& faderRaycaster;
        engine::ui::Image& mainFader;
        engine::ui::Button& faderButton;
        engine::ui::RectTransform& masksParent;
        engine::ui::SoftMask& softMask;
    };

    UI_Highlighter(HighlightObjectEvent& onHighlightObject, SimpleEvent& onDeactivateHighlight, Parts parts,
                   float faderOpacity, float fadeDuration, engine::render::SpritePtr circleSprite);

    const std::vector<HighlightedObject>& HighlightedObjects() const { return _highlightedObjects; }
    std::size_t MasksInUse() const { return _masks.size(); }
    bool SoftMaskActive() const { return _softMaskActive; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void OnHighlight(HighlightData data);
    void Apply(const HighlightData& data);
    void ApplyMasks(const HighlightData& data);
    void OnDeactivate();
    void Clear();
    void FaderClicked();

    HighlightObjectEvent& _onHighlightObject;
    SimpleEvent& _onDeactivateHighlight;
    ComponentPool<HighlighterMask> _highlighterMasksPool;
    engine::ui::Canvas& _canvas;
    engine::ui::GraphicRaycaster& _faderRaycaster;
    engine::ui::Image& _mainFader;
    engine::ui::Button& _faderButton;
    engine::ui::RectTransform& _masksParent;
    engine::ui::SoftMask& _softMask;
    float _faderOpacity;
    float _fadeDuration;
    engine::render::SpritePtr _circleSprite;
    std::function<void()> _onFaderClicked;
    std::vector<HighlightedObject> _highlightedObjects;
    bool _softMaskActive = false;
    std::vector<HighlighterMask*> _masks;
};
