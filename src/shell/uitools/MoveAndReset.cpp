/*
 * Moves a piece in its parent's space but judges its height in canvas space. The speed is drawn
 * once and kept across resets.
 */
#include "shell/uitools/MoveAndReset.hpp"

#include "engine/Engine.hpp"
#include "engine/Random.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

void MoveAndReset::Awake() {
    speed = GetEngine().GetRandom().Range(_settings.speedRange.x, _settings.speedRange.y);
}

void MoveAndReset::Update() {
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (!move || rect == nullptr) {
        return;
    }
    // Scaled by frame time: at speed 60, a frame of 0.5 seconds moves 30 units along a direction
    // of length 1.
    const float step = static_cast<float>(GetEngine().DeltaTime()) * speed;
    rect->SetLocalPosition(rect->LocalPosition() + _settings.direction * step);
    // `resetY` has to lie above `yReset`, or the piece would be put back on every update.
    if (rect->Position().y > _settings.yReset) {
        return;
    }
    // Back to the top, in canvas space like the reset height.
    const engine::Vector2 target{
        GetEngine().GetRandom().Range(_settings.resetXRange.x, _settings.resetXRange.y), _settings.resetY};
    const engine::ui::RectTransform* parent = rect->ParentRect();
    const engine::Vector2 local = parent != nullptr ? parent->InverseTransformPoint(target) : target;
    rect->SetLocalPosition({local.x, local.y, 0.0f});
}
