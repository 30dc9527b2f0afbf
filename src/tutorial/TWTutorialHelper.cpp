/*
 * Positions, shows and hides a tutorial speech bubble and a pointing hand in answer to four
 * events. The events are subscribed while the component is enabled, and their data carries the
 * place and scale. Both objects are hidden by setting their scale to zero, and each show sets the
 * scale again. The hand also runs an endless back-and-forth tween, which must be killed before the
 * hand is placed anew or hidden. Missing references are skipped one by one, so the bubble works
 * without the hand and the reverse.
 */
#include "tutorial/TWTutorialHelper.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/events/EventAsset.hpp"
#include "tutorial/ShowTutorialHandEvent.hpp"
#include "tutorial/ShowTutorialHelperEvent.hpp"
#include "tutorial/TWTutorialTextPanel.hpp"

namespace {

// Compares the squared distance with 1e-10, so the vectors may differ by less than 0.00001 in
// length. This absorbs float rounding but not a different length: (0, 2) does not match (0, 1).
bool SameDirection(engine::Vector2 a, engine::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < TWTutorialHelper::kSameDirection;
}

// Places a rect's pivot at a point of the canvas.
void PlaceAt(engine::ui::RectTransform& rect, engine::Vector2 canvasPoint, float z) {
    const engine::ui::RectTransform* parent = rect.ParentRect();
    // SetLocalPosition counts from the parent, so the canvas point is first brought into the
    // parent's space. A rect without a parent takes the point as it is.
    const engine::Vector2 local =
        parent != nullptr ? parent->InverseTransformPoint(canvasPoint) : canvasPoint;
    rect.SetLocalPosition({local.x, local.y, z});
}

} // namespace

TWTutorialHelper::TWTutorialHelper(References references) : _references(references) {}

void TWTutorialHelper::OnEnable() {
    if (_references.onShowHelper != nullptr) {
        _references.onShowHelper->Subscribe(engine::Bind<&TWTutorialHelper::ShowHelper>(this));
    }
    if (_references.onHideHelper != nullptr) {
        _references.onHideHelper->Subscribe(engine::Bind<&TWTutorialHelper::HideHelper>(this));
    }
    if (_references.onShowHandHelper != nullptr) {
        _references.onShowHandHelper->Subscribe(engine::Bind<&TWTutorialHelper::ShowHandHelper>(this));
    }
    if (_references.onHideHandHelper != nullptr) {
        _references.onHideHandHelper->Subscribe(engine::Bind<&TWTutorialHelper::HideHandHelper>(this));
    }
}

// Mirrors OnEnable pair by pair; a subscription added there needs its removal here.
void TWTutorialHelper::OnDisable() {
    if (_references.onShowHelper != nullptr) {
        _references.onShowHelper->Unsubscribe(engine::Bind<&TWTutorialHelper::ShowHelper>(this));
    }
    if (_references.onHideHelper != nullptr) {
        _references.onHideHelper->Unsubscribe(engine::Bind<&TWTutorialHelper::HideHelper>(this));
    }
    if (_references.onShowHandHelper != nullptr) {
        _references.onShowHandHelper->Unsubscribe(engine::Bind<&TWTutorialHelper::ShowHandHelper>(this));
    }
    if (_references.onHideHandHelper != nullptr) {
        _references.onHideHandHelper->Unsubscribe(engine::Bind<&TWTutorialHelper::HideHandHelper>(this));
    }
}

void TWTutorialHelper::ShowHelper(const ShowTutorialHelperData& data) {
    if (_references.helper != nullptr) {
        PlaceAt(*_references.helper, data.position.XY(), data.position.z);
        // Undoes the zero scale that HideHelper leaves behind.
        _references.helper->SetLocalScale({data.scale, data.scale, data.scale});
    }
    if (_references.tutorialTextPanel != nullptr) {
        _references.tutorialTextPanel->SetData(data.text, nullptr);
    }
}

void TWTutorialHelper::HideHelper() {
    if (_references.tutorialTextPanel != nullptr) {
        _references.tutorialTextPanel->HideImmediately();
    }
    if (_references.helper != nullptr) {
        if (_references.helperDefaultPosition != nullptr) {
            PlaceAt(*_references.helper, _references.helperDefaultPosition->Position(), 0);
        }
        _references.helper->SetLocalScale({0, 0, 0});
    }
}

// Expects a unit vector along an axis. Up gives 0, down 180 and right -90; everything else gives
// 90, which is meant for left but also catches diagonals, zero and vectors of another length.
float TWTutorialHelper::HandRotation(engine::Vector2 direction) {
    if (SameDirection(direction, {0, 1})) {
        return 0;
    }
    if (SameDirection(direction, {0, -1})) {
        return 180;
    }
    if (SameDirection(direction, {1, 0})) {
        return -90;
    }
    return 90;
}

// Pointing left mirrors the hand across its own x axis besides the 90 degree turn: scale 1.5 gives
// (-1.5, 1.5, 1.5). Other directions scale evenly.
engine::Vector3 TWTutorialHelper::HandScale(engine::Vector2 direction, float scale) {
    if (SameDirection(direction, {-1, 0})) {
        return {-scale, scale, scale};
    }
    return {scale, scale, scale};
}

void TWTutorialHelper::ShowHandHelper(const ShowTutorialHandData& data) {
    engine::ui::RectTransform* hand = _references.handHelper;
    // Only the first target is used. Without one the hand keeps its present place, scale and
    // movement.
    if (hand == nullptr || data.targets.empty() || data.targets.front() == nullptr) {
        return;
    }
    // A new show starts from the new place: the running move would fight it.
    engine::tween::DOKill(*hand);
    PlaceAt(*hand, data.targets.front()->Position(), 0);
    // The offset is added after the conversion, so it counts in units of the hand's parent, not of
    // the canvas.
    engine::Vector3 position = hand->LocalPosition();
    position.x += data.offset.x;
    position.y += data.offset.y;
    hand->SetLocalPosition(position);
    hand->SetLocalEulerAngles({0, 0, HandRotation(data.direction)});
    hand->SetLocalScale(HandScale(data.direction, data.scale));
    // The far end lies behind the start, against the pointing direction. Starting at (110, 180)
    // and pointing up with (0, 1), the hand travels to (110, 140) and back. The direction is not
    // normalised, so a longer vector gives a longer stroke.
    const engine::Vector3 end{position.x - data.direction.x * kHandMoveDistance,
                              position.y - data.direction.y * kHandMoveDistance, position.z};
    // Each stroke takes 0.75 seconds, and -1 loops means it repeats until DOKill.
    engine::tween::DOLocalMove(*hand, end, kHandMoveDuration)
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void TWTutorialHelper::HideHandHelper() {
    if (_references.handHelper != nullptr) {
        // The tween has no end of its own, so without this it would keep moving the invisible
        // hand.
        engine::tween::DOKill(*_references.handHelper);
        _references.handHelper->SetLocalScale({0, 0, 0});
    }
}
