#pragma once

#include "engine/WeakRef.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

class FloatVariable;
class IntVariable;
class LocalizationSystem;
class XpManager;

namespace engine::ui {
class Label;
class RectTransform;
} // namespace engine::ui

namespace Kestrion::Tallyworks::UI {

class UI_MedalView;

// The level bar: "Level n", the medal being played for and the fill of the progress. The
// fill is a rectangle on point anchors with its pivot on the left, inside the fill
// background, so its width is progress x the background's width.
class BasicLevelProgressBar : public UIBehaviour_Component {
public:
    struct Parts {
        LocalizationSystem* localization = nullptr;
        engine::ui::Label* levelText = nullptr;
        engine::ui::RectTransform* progressFillBackground = nullptr;
        engine::ui::RectTransform* progressBarFill = nullptr;
        UI_MedalView* medal = nullptr;
        XpManager* xpManager = nullptr;
        FloatVariable* currentLevelProgressVariable = nullptr;
        IntVariable* currentLevelVariable = nullptr;
        // Added to the 0-based level for the label and for the medal.
        int levelNumberOffset = 1;
        int medalNumberOffset = 1;
    };

    // Throws std::invalid_argument when the experience rules, the progress or the level
    // variable is missing; the label, the rectangles and the medal may be left out.
    explicit BasicLevelProgressBar(Parts parts);

    // Each time its screen shows: the target again, the label, and the fill without animation.
    void Activated() override;
    void Deactivated() override;
    virtual void UpdateLevelDisplay();

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void Start() override;

    // The fill's width for a progress (outside 0..1, and NaN, clamped), from what Start measured.
    float FillWidth(float progress) const;
    float FillHeight() const { return _height; }
    engine::ui::RectTransform* ProgressBarFill() const { return _progressBarFill.Get(); }
    UI_MedalView* Medal() const { return _medal.Get(); }
    XpManager& Experience() const { return *_xpManager; }
    FloatVariable& CurrentLevelProgressVariable() const { return *_currentLevelProgressVariable; }

private:
    // Sizes the fill at once.
    void SetFillSize(float progress) const;

    LocalizationSystem* _localization;
    engine::WeakRef<engine::ui::Label> _levelText;
    engine::WeakRef<engine::ui::RectTransform> _progressFillBackground;
    engine::WeakRef<engine::ui::RectTransform> _progressBarFill;
    engine::WeakRef<UI_MedalView> _medal;
    XpManager* _xpManager;
    FloatVariable* _currentLevelProgressVariable;
    IntVariable* _currentLevelVariable;
    int _levelNumberOffset;
    int _medalNumberOffset;
    float _maxWidth = 0.0f;
    float _height = 0.0f;
};

} // namespace Kestrion::Tallyworks::UI
