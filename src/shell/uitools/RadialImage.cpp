/*
 * Writes the rect's current size into the material at each enable, after the base image's own
 * enabling; without a rect or material it writes nothing.
 */
#include "shell/uitools/RadialImage.hpp"

#include "engine/ui/RectTransform.hpp"

void RadialImage::OnEnable() {
    Image::OnEnable();
    const auto* rect = Rect();
    if (rect == nullptr || !GetMaterial()) {
        return;
    }
    const engine::Rect size = rect->GetRect();
    GetMaterial()->SetFloat(kWidthProperty, size.width);
    GetMaterial()->SetFloat(kHeightProperty, size.height);
}
