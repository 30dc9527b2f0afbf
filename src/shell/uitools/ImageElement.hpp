#pragma once

#include "engine/Component.hpp"
#include "engine/WeakRef.hpp"
#include "engine/render/DrawList.hpp"

namespace engine::ui {
class Image;
}

// A component that works on the first image below it.
class ImageElement : public engine::Component {
public:
    // The first image at or below its object, inactive ones included; looked up on first
    // use.
    engine::ui::Image* ThisImage();
    virtual void SetImage(engine::render::SpritePtr sprite);

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::WeakRef<engine::ui::Image> _image;
};
