#pragma once

#include "engine/Component.hpp"
#include "engine/WeakRef.hpp"

class IntVariable;
class LocalizationSystem;
class XpManager;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Image;
class Label;
class RectTransform;
} // namespace engine::ui

namespace Kestrion::Tallyworks::UI {

class UI_MedalView;

// One level of the medal room: its medal with a flare once the level is reached, the
// ring of progress towards it while it is still ahead, and "Level n" under it.
class UI_MedalScrollItem : public engine::Component {
public:
    struct Parts {
        engine::SceneObject* flareView = nullptr;
        UI_MedalView* medalView = nullptr;
        engine::ui::Label* levelView = nullptr;
        engine::SceneObject* xpProgressView = nullptr;
        engine::ui::Image* xpProgressFillView = nullptr;
        IntVariable* currentLevel = nullptr;
        LocalizationSystem* localizationSystem = nullptr;
        XpManager* xpManager = nullptr;
    };

    // Throws std::invalid_argument without the level or the experience rules.
    explicit UI_MedalScrollItem(Parts parts);

    // Shows a 0-based level against the player's.
    void Initialize(int level);
    engine::ui::RectTransform* RectTransform() const;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::WeakRef<engine::SceneObject> _flareView;
    engine::WeakRef<UI_MedalView> _medalView;
    engine::WeakRef<engine::ui::Label> _levelView;
    engine::WeakRef<engine::SceneObject> _xpProgressView;
    engine::WeakRef<engine::ui::Image> _xpProgressFillView;
    IntVariable* _currentLevel;
    LocalizationSystem* _localizationSystem;
    XpManager* _xpManager;
};

} // namespace Kestrion::Tallyworks::UI
