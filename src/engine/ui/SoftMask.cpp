/*
 * Cuts holes out of an image by replacing its draw command with rectangles that surround them.
 * Modify hands back the first piece through the command and keeps the others in _pieces; DrawAfter
 * then appends those. The two must therefore run in that order for one command before the next is
 * modified. LetsThrough tests the pointer against the same list from Holes, but in canvas units
 * rather than screen pixels.
 */
#include "engine/ui/SoftMask.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine::ui {
namespace {

// Screen pixels (y down) of a rect in canvas units.
engine::Rect ToScreen(const engine::Rect& canvasRect, float scale) {
    // Canvas y grows upwards, so the rect's top edge becomes its screen y. With height 1080 and
    // scale 2, a rect at y 100 of height 50 lands at 1080 - 300 = 780, 100 pixels tall.
    const auto height = static_cast<float>(Screen::Height());
    return {canvasRect.x * scale, height - canvasRect.YMax() * scale, canvasRect.width * scale,
            canvasRect.height * scale};
}

// Rects that do not overlap give a width or height of zero, which Modify uses to skip the hole.
engine::Rect Intersect(const engine::Rect& p, const engine::Rect& q) {
    const float x = std::max(p.x, q.x);
    const float y = std::max(p.y, q.y);
    return {x, y, std::max(0.0f, std::min(p.XMax(), q.XMax()) - x),
            std::max(0.0f, std::min(p.YMax(), q.YMax()) - y)};
}

// `area` less the union of `holes`, as bands of rects from top to bottom.
std::vector<engine::Rect> Outside(const engine::Rect& area, const std::vector<engine::Rect>& holes) {
    // Each hole's top and bottom become cuts, so within a band a hole either spans the full height
    // or is absent. A 100 by 100 area with a hole at x 20..60, y 30..70 yields bands 0..30, 30..70
    // and 70..100; the middle one splits into x 0..20 and 60..100, four pieces in all.
    std::vector<float> edges{area.YMin(), area.YMax()};
    for (const engine::Rect& hole : holes) {
        edges.push_back(hole.YMin());
        edges.push_back(hole.YMax());
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::vector<engine::Rect> pieces;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const float top = edges[i];
        const float bottom = edges[i + 1];
        if (top < area.YMin() || bottom > area.YMax() || bottom - top <= 0.0f) {
            continue;
        }
        std::vector<std::pair<float, float>> covered;
        for (const engine::Rect& hole : holes) {
            if (hole.YMin() <= top && hole.YMax() >= bottom) {
                covered.emplace_back(hole.XMin(), hole.XMax());
            }
        }
        std::sort(covered.begin(), covered.end());
        float x = area.XMin();
        // Sorted by left edge, the spans are walked once and x marks how far the band is dealt
        // with. The max keeps x from moving back when a span lies inside an earlier one.
        for (const auto& [from, to] : covered) {
            if (from > x) {
                pieces.push_back({x, top, from - x, bottom - top});
            }
            x = std::max(x, to);
        }
        if (x < area.XMax()) {
            pieces.push_back({x, top, area.XMax() - x, bottom - top});
        }
    }
    return pieces;
}

} // namespace

render::SpritePtr SoftMask::RoundHole() {
    auto sprite = std::make_shared<render::Sprite>();
    sprite->kind = render::Sprite::Kind::CircleHole;
    return sprite;
}

std::vector<SoftMask::Hole> SoftMask::Holes() const {
    std::vector<Hole> holes;
    const RectTransform* parent = _cutoutParent.Get();
    if (parent == nullptr) {
        return holes;
    }
    const SceneObject& holder = parent->Owner();
    for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
        const SceneObject& child = holder.Child(i);
        const auto* rect = child.GetComponent<RectTransform>();
        const auto* image = child.GetComponent<Image>();
        if (!child.ActiveInHierarchy() || rect == nullptr || image == nullptr) {
            continue;
        }
        // The hole is the upright box around the four corners, so a rotated child cuts its
        // bounding box.
        const auto corners = rect->GetWorldCorners();
        Vector2 low = corners[0];
        Vector2 high = corners[0];
        for (const Vector2& c : corners) {
            low = {std::min(low.x, c.x), std::min(low.y, c.y)};
            high = {std::max(high.x, c.x), std::max(high.y, c.y)};
        }
        const render::SpritePtr& sprite = image->ActiveSprite();
        holes.push_back({{low.x, low.y, high.x - low.x, high.y - low.y},
                         sprite != nullptr && sprite->kind == render::Sprite::Kind::Circle});
    }
    return holes;
}

void SoftMask::Modify(render::DrawCommand& command) const {
    // Cleared before the early return, or DrawAfter would add the previous graphic's pieces to
    // this one.
    _pieces.clear();
    const std::vector<Hole> holes = Holes();
    if (holes.empty() || command.kind != render::DrawCommand::Kind::Image) {
        return;
    }
    const float scale = Rect() != nullptr ? Rect()->ScaleFactor() : 1.0f;
    std::vector<engine::Rect> boxes;
    for (const Hole& hole : holes) {
        const engine::Rect box = Intersect(ToScreen(hole.rect, scale), command.rect);
        if (box.width <= 0.0f || box.height <= 0.0f) {
            continue;
        }
        // A round hole also removes its full box from the pieces; the ring command, with the
        // circle-hole sprite, then stands over that box.
        boxes.push_back(box);
        if (hole.round) {
            // The whole ellipse's square, so that its shape is not squeezed at an edge.
            render::DrawCommand ring = command;
            ring.rect = ToScreen(hole.rect, scale);
            ring.sprite = _roundHole;
            ring.fill = render::FillMethod::None;
            _pieces.push_back(std::move(ring));
        }
    }
    for (const engine::Rect& piece : Outside(command.rect, boxes)) {
        render::DrawCommand part = command;
        part.rect = piece;
        _pieces.push_back(std::move(part));
    }
    // The holes cover everything. Modify cannot withdraw the command, so it is made fully
    // transparent instead.
    if (_pieces.empty()) {
        command.color.a = 0.0f;
        return;
    }
    // The caller draws the command itself, so the first piece leaves the list to avoid being drawn
    // twice.
    command = _pieces.front();
    _pieces.erase(_pieces.begin());
}

void SoftMask::DrawAfter(const render::DrawCommand& /*drawn*/, render::DrawList& list) const {
    for (const render::DrawCommand& piece : _pieces) {
        list.Add(piece);
    }
}

bool SoftMask::LetsThrough(Vector2 canvasPoint) const {
    for (const Hole& hole : Holes()) {
        if (!hole.rect.Contains(canvasPoint)) {
            continue;
        }
        if (!hole.round) {
            return true;
        }
        // Offsets are divided by the half sizes, which turns the ellipse into a unit circle. In a
        // 200 by 100 hole at the origin, (170, 80) gives 0.49 + 0.36 = 0.85 and passes; (190, 90)
        // gives 1.45 and does not, though a later hole may still let it through.
        const Vector2 centre{hole.rect.x + hole.rect.width / 2, hole.rect.y + hole.rect.height / 2};
        const float dx = (canvasPoint.x - centre.x) / (hole.rect.width / 2);
        const float dy = (canvasPoint.y - centre.y) / (hole.rect.height / 2);
        if (dx * dx + dy * dy <= 1.0f) {
            return true;
        }
    }
    return false;
}

} // namespace engine::ui
