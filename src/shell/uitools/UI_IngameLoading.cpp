/*
 * The show event turns on the canvas and its raycaster at once, sets the message, lifts the chosen
 * objects and fades the group in. The hide event reverses this, giving touches back immediately
 * and not at the end of the fade. Both share one tween, so a new fade replaces the one before it,
 * and one list of lifted objects, which Show fills and Hide empties.
 */
#include "shell/uitools/UI_IngameLoading.hpp"

#include "engine/Callback.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "shell/uitools/CirclesLoadingAnimation.hpp"

#include <utility>

UI_IngameLoading::UI_IngameLoading(ShowIngameLoadingEvent& onShowIngameLoading,
                                   SimpleEvent& onHideIngameLoading, Parts parts, float fadeDuration)
    : _onShowIngameLoading(onShowIngameLoading), _onHideIngameLoading(onHideIngameLoading),
      _circlesLoadingAnimation(parts.circlesLoadingAnimation), _canvasGroup(parts.canvasGroup),
      _canvas(parts.canvas), _graphicRaycaster(parts.graphicRaycaster), _messageText(parts.messageText),
      _fadeDuration(fadeDuration) {}

// Starts hidden and fully transparent, so the first Show fades in from 0.
void UI_IngameLoading::Awake() {
    _canvas.SetEnabled(false);
    _graphicRaycaster.SetEnabled(false);
    _canvasGroup.SetAlpha(0.0f);
}

void UI_IngameLoading::OnEnable() {
    _onShowIngameLoading.Subscribe(engine::Bind<&UI_IngameLoading::Show>(this));
    _onHideIngameLoading.Subscribe(engine::Bind<&UI_IngameLoading::Hide>(this));
}

void UI_IngameLoading::OnDisable() {
    _onShowIngameLoading.Unsubscribe(engine::Bind<&UI_IngameLoading::Show>(this));
    _onHideIngameLoading.Unsubscribe(engine::Bind<&UI_IngameLoading::Hide>(this));
}

bool UI_IngameLoading::Blocking() const {
    return _canvas.Enabled() && _graphicRaycaster.Enabled();
}

void UI_IngameLoading::Show(IngameLoadingData data) {
    _circlesLoadingAnimation.Play();
    _canvas.SetEnabled(true);
    _graphicRaycaster.SetEnabled(true);
    _messageText.SetText(std::move(data.message));
    const int order = _canvas.SortingOrder() + 1;
    for (const auto& target : data.objectsToHighlight) {
        if (engine::SceneObject* object = target.Get()) {
            // The true requests a raycaster for the object, which keeps it touchable above the
            // overlay. Records pile up if Show comes again before Hide.
            _highlightedObjects.push_back(HighlighterUtility::HighlightObject(*object, true, order));
        }
    }
    _tween.Kill();
    _tween = engine::tween::DOFade(_canvasGroup, 1.0f, _fadeDuration);
}

void UI_IngameLoading::Hide() {
    _circlesLoadingAnimation.Pause();
    _canvas.SetEnabled(false);
    _graphicRaycaster.SetEnabled(false);
    // Newest first, so an object lifted by two Show calls ends as it was before the first.
    for (auto record = _highlightedObjects.rbegin(); record != _highlightedObjects.rend(); ++record) {
        HighlighterUtility::DeactivateHighlight(*record);
    }
    _highlightedObjects.clear();
    _tween.Kill();
    // Takes the alpha back towards 0, where the next fade-in begins.
    _tween = engine::tween::DOFade(_canvasGroup, 0.0f, _fadeDuration);
}
