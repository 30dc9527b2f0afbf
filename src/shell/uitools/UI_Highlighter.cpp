/*
 * A highlight event leads to Apply, which lifts the requested objects above the canvas, fades the
 * darkening image and hands the cutouts to ApplyMasks. Lifted objects and borrowed mask shapes are
 * recorded in two lists, and Clear works through both to put everything back. Requests add to what
 * is already shown unless they override it; then the old state is cleared first and the new one
 * applied a frame later. Deactivation runs Clear once its fade-out completes.
 */
#include "shell/uitools/UI_Highlighter.hpp"

#include "engine/Callback.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SoftMask.hpp"

#include <utility>

namespace {

// Enough holes for a walk-through's step without building any during play.
constexpr int kPooledMasks = 4;

engine::Prefab MaskShape() {
    return {"Highlighter Mask", [](engine::SceneObject& object) {
                object.AddComponent<engine::ui::RectTransform>();
                // A shape only: the soft mask reads it, nothing draws or touches it.
                auto& image = object.AddComponent<engine::ui::Image>();
                image.SetRaycastTarget(false);
                image.SetEnabled(false);
                object.AddComponent<HighlighterMask>();
            }};
}

} // namespace

UI_Highlighter::UI_Highlighter(HighlightObjectEvent& onHighlightObject, SimpleEvent& onDeactivateHighlight,
                               Parts parts, float faderOpacity, float fadeDuration,
                               engine::render::SpritePtr circleSprite)
    : _onHighlightObject(onHighlightObject), _onDeactivateHighlight(onDeactivateHighlight),
      _highlighterMasksPool(MaskShape(), 1), _canvas(parts.canvas), _faderRaycaster(parts.faderRaycaster),
      _mainFader(parts.mainFader), _faderButton(parts.faderButton), _masksParent(parts.masksParent),
      _softMask(parts.softMask), _faderOpacity(faderOpacity), _fadeDuration(fadeDuration),
      _circleSprite(std::move(circleSprite)) {}

void UI_Highlighter::Awake() {
    // The shapes are pooled under the same parent that the soft mask is given for its cutouts, so
    // a shape taken from the pool needs no reparenting.
    _highlighterMasksPool.Initialize(kPooledMasks, _masksParent.Owner());
    _softMask.SetCutoutParent(&_masksParent);
    _softMask.SetEnabled(false);
    _faderRaycaster.SetEnabled(false);
    // Added once on waking, unlike the two event subscriptions, which come and go with enabling.
    _faderButton.OnClick().Add(engine::Bind<&UI_Highlighter::FaderClicked>(this));
}

void UI_Highlighter::OnEnable() {
    _onHighlightObject.Subscribe(engine::Bind<&UI_Highlighter::OnHighlight>(this));
    _onDeactivateHighlight.Subscribe(engine::Bind<&UI_Highlighter::OnDeactivate>(this));
}

void UI_Highlighter::OnDisable() {
    _onHighlightObject.Unsubscribe(engine::Bind<&UI_Highlighter::OnHighlight>(this));
    _onDeactivateHighlight.Unsubscribe(engine::Bind<&UI_Highlighter::OnDeactivate>(this));
}

void UI_Highlighter::OnHighlight(HighlightData data) {
    if (!data.overrideOldHighlight) {
        Apply(data);
        return;
    }
    engine::tween::DOKill(_mainFader);
    Clear();
    // The lambda captures nothing and takes its data as parameters, because the closure is gone by
    // the time the coroutine resumes; parameters are kept in the coroutine's own frame, captures
    // would dangle.
    StartRoutine([](UI_Highlighter& self, HighlightData request) -> engine::Routine {
        co_await engine::NextFrame{};
        self.Apply(request);
    }(*this, std::move(data)));
}

void UI_Highlighter::Apply(const HighlightData& data) {
    // A fade-out still running would call Clear when it ends and undo this request, so it is
    // killed first.
    engine::tween::DOKill(_mainFader);
    _onFaderClicked = data.onFaderClicked;
    // One above this canvas: with the canvas at order 10, lifted objects get 11 and come out over
    // the fader.
    const int order = _canvas.SortingOrder() + 1;
    for (const auto& target : data.objectsToHighlight) {
        // A target that no longer resolves to an object is skipped, and the rest are still lifted.
        if (engine::SceneObject* object = target.Get()) {
            _highlightedObjects.push_back(
                HighlighterUtility::HighlightObject(*object, data.addGraphicRaycaster, order));
        }
    }
    _faderRaycaster.SetEnabled(data.addGraphicRaycasterFader);
    // A request without an opacity of its own gets the one from the constructor; an explicit 0
    // counts as given.
    const float alpha = data.opacity.value_or(_faderOpacity);
    if (data.instant) {
        engine::Color color = _mainFader.GetColor();
        color.a = alpha;
        _mainFader.SetColor(color);
    } else {
        engine::tween::DOFade(_mainFader, alpha, _fadeDuration);
    }
    ApplyMasks(data);
}

void UI_Highlighter::ApplyMasks(const HighlightData& data) {
    if (data.highlightMasks.empty()) {
        _softMaskActive = false;
        _softMask.SetEnabled(false);
        return;
    }
    _softMaskActive = true;
    _softMask.SetEnabled(true);
    for (const auto& mask : data.highlightMasks) {
        if (mask == nullptr) {
            continue;
        }
        HighlighterMask& shape = _highlighterMasksPool.GetObject();
        // Shapes are reused, so the sprite is set each time, to null for a mask that is not a
        // circle; otherwise an earlier circle would linger.
        shape.image()->SetSprite(mask->IsCircle() ? _circleSprite : nullptr);
        mask->SetRectTransform(*shape.rectTransform());
        _masks.push_back(&shape);
    }
}

void UI_Highlighter::OnDeactivate() {
    engine::tween::DOKill(_mainFader);
    // Clear waits for the fade to end, so lifted objects and holes stay in place while the
    // darkness goes.
    engine::tween::DOFade(_mainFader, 0.0f, _fadeDuration).OnComplete([this] { Clear(); });
}

void UI_Highlighter::Clear() {
    // Last lifted first, so that an object lifted twice ends as it was before the first.
    for (auto record = _highlightedObjects.rbegin(); record != _highlightedObjects.rend(); ++record) {
        HighlighterUtility::DeactivateHighlight(*record);
    }
    _highlightedObjects.clear();
    for (HighlighterMask* shape : _masks) {
        _highlighterMasksPool.InsertObject(*shape);
    }
    _masks.clear();
    _softMaskActive = false;
    _softMask.SetEnabled(false);
    // An invisible fader must not go on taking the screen's touches.
    _faderRaycaster.SetEnabled(false);
}

void UI_Highlighter::FaderClicked() {
    // Calling an empty std::function throws, and a request may come without a click handler.
    if (_onFaderClicked) {
        _onFaderClicked();
    }
}
