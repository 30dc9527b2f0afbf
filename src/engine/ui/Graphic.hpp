#pragma once

#include "engine/Math.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/Material.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIBehaviour.hpp"

#include <memory>

namespace engine::ui {

// What a graphic needs to turn itself into a draw command.
struct GraphicContext {
    RectPlacement placement; // canvas space
    float scaleFactor = 1.0f;
    float screenHeight = 0.0f;
    float alpha = 1.0f; // canvas groups above, combined
    const render::ITextMeasurer* measurer = nullptr;

    // Canvas units (y up) to screen pixels (y down).
    Vector2 ToScreen(Vector2 canvasPoint) const {
        return {canvasPoint.x * scaleFactor, screenHeight - canvasPoint.y * scaleFactor};
    }
    // The screen rect of a local rect before rotation, and the rotation about its centre.
    void PlaceOnScreen(const engine::Rect& local, render::DrawCommand& command) const;
};

// Something drawn in a rect: it has a colour and may catch the pointer.
class Graphic : public UIBehaviour {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }
    // Null: drawn in its colour alone. Materials are shared, so a change shows on every
    // graphic that uses one.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    // Fills `command`; false when there is nothing to draw.
    virtual bool BuildCommand(const GraphicContext& context, render::DrawCommand& command) const = 0;
    // Whether a point in local space hits this graphic laid out in `localRect`.
    virtual bool HitTest(Vector2 localPoint, const engine::Rect& localRect) const {
        return localRect.Contains(localPoint);
    }

protected:
    // The colour drawn: its own, times the material's tint, with `alpha` multiplied in.
    Color Tinted(float alpha) const {
        const Color tint = _material ? _material->Tint() : Color::White();
        return {_color.r * tint.r, _color.g * tint.g, _color.b * tint.b, _color.a * tint.a * alpha};
    }

private:
    Color _color = Color::White();
    std::shared_ptr<Material> _material;
    bool _raycastTarget = true;
};

} // namespace engine::ui
