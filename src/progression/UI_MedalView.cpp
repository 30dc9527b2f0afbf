/*
 * Draws a medal by asking the medals manager for a level's sprites and star count, then placing
 * that many star images. The places come from the container that matches the count, one child for
 * each star, and are copied onto the star images. ReloadView does all the drawing; Activated
 * merely calls it with the current level when the view is set to draw itself.
 */
#include "progression/UI_MedalView.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/MedalsManager.hpp"

#include <cstddef>

namespace Kestrion::Tallyworks::UI {

UI_MedalView::UI_MedalView() : UI_MedalView(Parts{}) {}

UI_MedalView::UI_MedalView(Parts parts)
    : _initializeOnceActivate(parts.initializeOnceActivate), _baseView(parts.baseView),
      _ribbonView(parts.ribbonView), _medalsManager(parts.medalsManager), _currentLevel(parts.currentLevel) {
    for (engine::ui::Image* star : parts.starViews) {
        // A null entry is kept as an empty reference, so each star's index still matches its child
        // in the holder.
        _starViews.emplace_back(star);
    }
    for (engine::ui::RectTransform* holder : parts.starContainers) {
        _starContainers.emplace_back(holder);
    }
}

void UI_MedalView::Activated() {
    UIBehaviour_Component::Activated();
    if (_initializeOnceActivate && _currentLevel != nullptr) {
        ReloadView(_currentLevel->Value());
    }
}

void UI_MedalView::ReloadView(int level) {
    // Stored before the manager is checked, so ShownLevel reports the request even when nothing
    // can be drawn.
    _shownLevel = level;
    if (_medalsManager == nullptr) {
        return;
    }
    const MedalsManager::MedalViewData data = _medalsManager->GetMedalDataForLevel(level);
    if (engine::ui::Image* base = _baseView.Get()) {
        base->SetSprite(data.Base);
    }
    if (engine::ui::Image* ribbon = _ribbonView.Get()) {
        ribbon->SetSprite(data.Ribbon);
    }
    // Three stars use holder 2. A count of 0 becomes -1, which wraps to the largest size_t, fails
    // the bounds test below and leaves no holder.
    const auto holderIndex = static_cast<std::size_t>(data.StarsCount - 1);
    const engine::ui::RectTransform* holder =
        holderIndex < _starContainers.size() ? _starContainers[holderIndex].Get() : nullptr;
    for (std::size_t i = 0; i < _starViews.size(); ++i) {
        engine::ui::Image* star = _starViews[i].Get();
        if (star == nullptr) {
            continue;
        }
        const bool shown = static_cast<int>(i) < data.StarsCount;
        // Surplus stars are switched off rather than skipped, since an earlier medal may have
        // shown more of them.
        star->SetEnabled(shown);
        if (!shown) {
            continue;
        }
        star->SetSprite(data.Star);
        // A star with no matching child still gets its sprite but keeps the placement it had.
        const engine::ui::RectTransform* from = holder != nullptr && i < holder->Owner().ChildCount()
                                                    ? engine::ui::RectTransform::Of(holder->Owner().Child(i))
                                                    : nullptr;
        engine::ui::RectTransform* to = engine::ui::RectTransform::Of(star->Owner());
        // The whole placement, anchors included: a place laid out in fractions of the
        // medal keeps the star in place whatever size the medal is drawn at later.
        if (from != nullptr && to != nullptr) {
            to->SetAnchors(from->AnchorMin(), from->AnchorMax());
            to->SetPivot(from->Pivot());
            to->SetAnchoredPosition(from->AnchoredPosition());
            to->SetSizeDelta(from->SizeDelta());
        }
    }
}

engine::ui::RectTransform* UI_MedalView::RectTransform() const {
    return engine::ui::RectTransform::Of(Owner());
}

} // namespace Kestrion::Tallyworks::UI
