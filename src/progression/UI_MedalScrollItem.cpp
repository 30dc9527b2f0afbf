/*
 * Fills one cell of the medal room for a given level, switching between two looks: flare and medal
 * for a level the player has reached, progress ring for one still ahead. Initialize sets both
 * sides of the switch on each call, so a cell can be given another level without showing the last
 * one's look. The views are held weakly and skipped when gone, while the level and the experience
 * rules are required from construction on.
 */
#include "progression/UI_MedalScrollItem.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/LocalizedText.hpp"
#include "progression/UI_MedalView.hpp"
#include "progression/XpManager.hpp"

#include <stdexcept>
#include <string>

namespace Kestrion::Tallyworks::UI {
namespace {

const UI_MedalScrollItem::Parts& RequireWired(const UI_MedalScrollItem::Parts& parts) {
    if (parts.currentLevel == nullptr || parts.xpManager == nullptr) {
        throw std::invalid_argument(
            "[UI_MedalScrollItem] - the level and the experience rules must be wired");
    }
    return parts;
}

void SetActive(const engine::WeakRef<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get()) {
        target->SetActive(active);
    }
}

} // namespace

// The check sits in the first initializer, and _flareView is the first member declared, so it runs
// before any part is stored.
UI_MedalScrollItem::UI_MedalScrollItem(Parts parts)
    : _flareView(RequireWired(parts).flareView), _medalView(parts.medalView), _levelView(parts.levelView),
      _xpProgressView(parts.xpProgressView), _xpProgressFillView(parts.xpProgressFillView),
      _currentLevel(parts.currentLevel), _localizationSystem(parts.localizationSystem),
      _xpManager(parts.xpManager) {}

void UI_MedalScrollItem::Initialize(int level) {
    const int current = _currentLevel->Value();
    const bool reached = current >= level;
    SetActive(_flareView, reached);
    if (UI_MedalView* medal = _medalView.Get()) {
        medal->Owner().SetActive(reached);
        if (reached) {
            medal->ReloadView(level);
        }
    }
    SetActive(_xpProgressView, !reached);
    if (engine::ui::Image* fill = _xpProgressFillView.Get(); fill != nullptr && !reached) {
        // A stored progress may be anything; NaN shows as none.
        const float completion = _xpManager->Completion();
        // With the player at 4, level 5 shows the stored progress and level 6 an empty ring; level
        // 4 counts as reached and leaves the fill alone.
        fill->SetFillAmount(level == current + 1 && completion > 0.0f ? completion : 0.0f);
    }
    if (engine::ui::Label* label = _levelView.Get()) {
        label->SetText(LocalizedText(_localizationSystem, "level") + " " + std::to_string(level + 1));
    }
}

engine::ui::RectTransform* UI_MedalScrollItem::RectTransform() const {
    return engine::ui::RectTransform::Of(Owner());
}

} // namespace Kestrion::Tallyworks::UI
