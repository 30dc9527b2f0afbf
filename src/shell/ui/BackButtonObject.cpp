/*
 * Lets the back button press a UI button as if it had been tapped. An object subscribes to the
 * back button system when activated and leaves it when deactivated or destroyed. CanBePressed
 * tells whether a tap would get through at this moment, and Press invokes the button's own click
 * listeners. The derived kinds each require a component on the same object to be in a state that
 * lets input through, then fall back on the base test.
 */
#include "shell/ui/BackButtonObject.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ui/UIBehaviour.hpp"

namespace {

bool IsSelfOrBelow(const engine::SceneObject* object, const engine::SceneObject& root) {
    for (; object != nullptr; object = object->Parent()) {
        if (object == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

void BackButtonObject::Activated() {
    UIBehaviour_Component::Activated();
    if (BackButtonSystem* controller = _controller.Get()) {
        controller->Subscribe(*this);
    }
}

void BackButtonObject::Deactivated() {
    UIBehaviour_Component::Deactivated();
    Leave();
}

void BackButtonObject::OnDestroy() {
    // Destruction can follow a deactivation, so Unsubscribe may be called for an object that has
    // already left.
    Leave();
}

void BackButtonObject::Leave() {
    if (BackButtonSystem* controller = _controller.Get()) {
        controller->Unsubscribe(*this);
    }
}

engine::ui::Button* BackButtonObject::GetButton() {
    // Looked up at first use and held weakly, so a destroyed button comes back as null; callers
    // test for that.
    if (!_button.IsSet()) {
        _button =
            engine::WeakRef<engine::ui::Button>(Owner().GetComponentInChildren<engine::ui::Button>(true));
    }
    return _button.Get();
}

bool BackButtonObject::CanBePressed() {
    // The raycast in Reachable comes last, after the cheaper tests and once the button is known to
    // exist.
    engine::ui::Button* button = GetButton();
    // A switched-off event system means UI input is off: nothing could be tapped.
    return Owner().ActiveInHierarchy() && button != nullptr && button->Enabled() &&
           button->IsInteractable() && GetEngine().System<engine::ui::EventSystem>().IsEnabled() &&
           Reachable(*button);
}

bool BackButtonObject::Reachable(const engine::ui::Button& button) const {
    const engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(button.Owner());
    if (rect == nullptr) {
        return false;
    }
    const engine::Vector2 centre = rect->TransformPoint(rect->GetRect().Center());
    const float scale = rect->ScaleFactor();
    // Scales to pixels and flips y: with a scale of 2 and a screen 1920 high, a centre at (100,
    // 50) becomes (200, 1820).
    const engine::Vector2 screenPoint{centre.x * scale,
                                      static_cast<float>(engine::Screen::Height()) - centre.y * scale};
    for (const engine::ui::RaycastResult& hit :
         GetEngine().System<engine::ui::EventSystem>().Raycast(screenPoint)) {
        // The first hit that has an object decides. A child of the button, such as its caption,
        // counts as the button; anything else there means the button is covered. No hit at all
        // means it cannot be reached.
        if (hit.gameObject != nullptr) {
            return IsSelfOrBelow(hit.gameObject, button.Owner());
        }
    }
    return false;
}

int BackButtonObject::SortingOrder() {
    UIBehaviour* screen = Behaviour();
    const engine::ui::Canvas* canvas = screen != nullptr ? screen->GetCanvas() : nullptr;
    // An object without a screen, or whose screen has no canvas, counts as order 0.
    return canvas != nullptr ? canvas->SortingOrder() : 0;
}

void BackButtonObject::Press() {
    // Only the condition is tested here, not CanBePressed, so the caller has to ask that first.
    if (engine::ui::Button* button = GetButton(); button != nullptr && ConditionSatisfied()) {
        button->OnClick().Invoke();
    }
}

void BackButtonObjectWithCanvas::Awake() {
    _canvas = engine::WeakRef<engine::ui::Canvas>(Owner().GetComponent<engine::ui::Canvas>());
}

bool BackButtonObjectWithCanvas::CanBePressed() {
    const engine::ui::Canvas* canvas = _canvas.Get();
    // Without a canvas on the object this stays false, and the same holds for the required
    // component of the kinds below.
    return canvas != nullptr && canvas->Enabled() && BackButtonObject::CanBePressed();
}

void BackButtonObjectWithGraphic::Awake() {
    _graphic = engine::WeakRef<engine::ui::Graphic>(Owner().GetComponent<engine::ui::Graphic>());
}

bool BackButtonObjectWithGraphic::CanBePressed() {
    const engine::ui::Graphic* graphic = _graphic.Get();
    return graphic != nullptr && graphic->RaycastTarget() && BackButtonObject::CanBePressed();
}

void BackButtonObjectWithCanvasGroup::Awake() {
    _canvasGroup = engine::WeakRef<engine::ui::CanvasGroup>(Owner().GetComponent<engine::ui::CanvasGroup>());
}

bool BackButtonObjectWithCanvasGroup::CanBePressed() {
    const engine::ui::CanvasGroup* group = _canvasGroup.Get();
    return group != nullptr && group->Enabled() && group->Interactable() && group->BlocksRaycasts() &&
           BackButtonObject::CanBePressed();
}

void BackButtonObjectWithCanvasGroupAndImage::Awake() {
    // The base finds the canvas group; without this call that reference would stay empty and
    // CanBePressed would refuse every press.
    BackButtonObjectWithCanvasGroup::Awake();
    _image = engine::WeakRef<engine::ui::Image>(Owner().GetComponent<engine::ui::Image>());
}

bool BackButtonObjectWithCanvasGroupAndImage::CanBePressed() {
    const engine::ui::Image* image = _image.Get();
    // The image's test is added to the group's, which in turn runs the base test, so all three
    // must pass.
    return image != nullptr && image->RaycastTarget() && BackButtonObjectWithCanvasGroup::CanBePressed();
}
