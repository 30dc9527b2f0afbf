#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

class ShowTutorialHandEvent;
class ShowTutorialHelperEvent;
class SimpleEvent;
class TWTutorialTextPanel;
struct ShowTutorialHandData;
struct ShowTutorialHelperData;

namespace engine::ui {
class RectTransform;
}

// The overlay that feature tutorials point and explain with: a speech bubble and a hand,
// raised and hidden by events, so that a caller needs no reference to it.
class TWTutorialHelper : public engine::Component {
public:
    struct References {
        ShowTutorialHelperEvent* onShowHelper = nullptr;
        SimpleEvent* onHideHelper = nullptr;
        ShowTutorialHandEvent* onShowHandHelper = nullptr;
        SimpleEvent* onHideHandHelper = nullptr;
        TWTutorialTextPanel* tutorialTextPanel = nullptr;
        engine::ui::RectTransform* helper = nullptr;
        // The bubble goes back to this rect's position when hidden.
        engine::ui::RectTransform* helperDefaultPosition = nullptr;
        engine::ui::RectTransform* handHelper = nullptr;
    };

    static constexpr float kHandMoveDistance = 40;
    static constexpr float kHandMoveDuration = 0.75f;
    static constexpr float kSameDirection = 1e-10f;

    explicit TWTutorialHelper(References references);

    void ShowHelper(const ShowTutorialHelperData& data);
    void HideHelper();
    void ShowHandHelper(const ShowTutorialHandData& data);
    void HideHandHelper();

    // The hand points up at 0 degrees; these turn it towards `direction`.
    static float HandRotation(engine::Vector2 direction);
    static engine::Vector3 HandScale(engine::Vector2 direction, float scale);

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void OnEnable() override;
    void OnDisable() override;

private:
    References _references;
};
