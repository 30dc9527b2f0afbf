#include "shell/ui/TransitionBase.hpp"

#include "engine/ui/RectTransform.hpp"

namespace {

constexpr float kAsideX = 10000.0f;

} // namespace

// Where its anchors put it: content fitted to the safe area has anchors that leave its
// pivot off its parent's, so a local position of zero would shift it out of the area.
void TransitionBase::PlaceAtOrigin(engine::ui::RectTransform& content) {
    content.SetAnchoredPosition({0.0f, 0.0f});
}

void TransitionBase::MoveAside(engine::ui::RectTransform& content) {
    engine::Vector3 position = content.LocalPosition();
    position.x = kAsideX;
    content.SetLocalPosition(position);
}
