/*
 * Scales the turn by the frame's time, so the rate does not depend on the frame rate: at speed 90,
 * a 0.02 second frame adds 1.8 degrees.
 */
#include "shell/uitools/Rotate.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

void Rotate::Update() {
    auto* rect = Owner().GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr || speed == 0.0f) {
        return;
    }
    engine::Vector3 angles = rect->LocalEulerAngles();
    angles.z += speed * static_cast<float>(GetEngine().DeltaTime());
    rect->SetLocalEulerAngles(angles);
}
