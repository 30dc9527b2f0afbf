#pragma once

#include "engine/WeakRef.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <vector>

class IntVariable;
class MedalsManager;

namespace engine::ui {
class Image;
class RectTransform;
} // namespace engine::ui

namespace Kestrion::Tallyworks::UI {

// One level's medal on screen: a ribbon, a base and one to six stars. Where the stars
// go is scene data: holder n - 1 has n children whose placements (anchors, pivot,
// position and size) the n star images take; the holders and the star images share a
// parent rect.
class UI_MedalView : public UIBehaviour_Component {
public:
    struct Parts {
        // Draws the medal of the current level whenever its screen shows; off where
        // another component says which medal to draw.
        bool initializeOnceActivate = true;
        engine::ui::Image* baseView = nullptr;
        engine::ui::Image* ribbonView = nullptr;
        std::vector<engine::ui::Image*> starViews{};
        std::vector<engine::ui::RectTransform*> starContainers{};
        const MedalsManager* medalsManager = nullptr;
        IntVariable* currentLevel = nullptr;
    };

    // Without the medals manager it draws nothing but still records the level asked for.
    UI_MedalView();
    explicit UI_MedalView(Parts parts);

    void Activated() override;
    // Draws the medal of a 0-based level.
    void ReloadView(int level);
    // The level drawn last; -1 before the first.
    int ShownLevel() const { return _shownLevel; }
    engine::ui::RectTransform* RectTransform() const;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    bool _initializeOnceActivate;
    engine::WeakRef<engine::ui::Image> _baseView;
    engine::WeakRef<engine::ui::Image> _ribbonView;
    std::vector<engine::WeakRef<engine::ui::Image>> _starViews;
    std::vector<engine::WeakRef<engine::ui::RectTransform>> _starContainers;
    const MedalsManager* _medalsManager;
    IntVariable* _currentLevel;
    int _shownLevel = -1;
};

} // namespace Kestrion::Tallyworks::UI
