#pragma once

#include "engine/ui/Image.hpp"

// An image filled clockwise from the top by its fill amount (a countdown ring, a
// progress dial). When enabled it writes its rect's size into its material's "_Width"
// and "_Height", for an effect that shapes the fill by the rect's proportions.
class RadialImage : public engine::ui::Image {
public:
    static constexpr const char* kWidthProperty = "_Width";
    static constexpr const char* kHeightProperty = "_Height";

    RadialImage() { SetFillMethod(engine::render::FillMethod::Radial360); }

protected:
    void OnEnable() override;
};
