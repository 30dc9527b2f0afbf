#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

// A sprite (or a plain rectangle without one) stretched over its rect, optionally
// filled only in part.
class Image : public Graphic {
public:
    const render::SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(render::SpritePtr sprite) { _sprite = std::move(sprite); }
    // Drawn instead of the sprite while set.
    const render::SpritePtr& OverrideSprite() const { return _overrideSprite; }
    void SetOverrideSprite(render::SpritePtr sprite) { _overrideSprite = std::move(sprite); }
    const render::SpritePtr& ActiveSprite() const { return _overrideSprite ? _overrideSprite : _sprite; }

    render::FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(render::FillMethod method) { _fillMethod = method; }
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    // Keeps the sprite's width-to-height ratio, centred in the rect.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on) { _preserveAspect = on; }

    // Sizes the rect to the sprite's native pixels; no-op until those are known.
    void SetNativeSize();

    bool BuildCommand(const GraphicContext& context, render::DrawCommand& command) const override;

private:
    render::SpritePtr _sprite;
    render::SpritePtr _overrideSprite;
    render::FillMethod _fillMethod = render::FillMethod::None;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

} // namespace engine::ui
