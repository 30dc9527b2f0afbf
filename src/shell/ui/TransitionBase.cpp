#include "shell/ui/TransitionBase.hpp"

#include "engine/ui/RectTransform.hpp"

namespace {

constexpr float kAsideX = 10000.0f;

} // namespace

void TransitionBase::PlaceAtOrigin(engine::ui::RectTransform& content) {
    content.SetLocalPosition({0.0f, 0.0f, 0.0f});
}

void TransitionBase::MoveAside(engine::ui::RectTransform& content) {
    engine::Vector3 position = content.LocalPosition();
    position.x = kAsideX;
    content.SetLocalPosition(position);
}
