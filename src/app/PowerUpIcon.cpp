#include "app/PowerUpIcon.hpp"

#include "app/UiParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace app {
namespace {

namespace ui = engine::ui;

constexpr engine::Color kHandleColor{0.62f, 0.42f, 0.24f, 1};
constexpr engine::Color kHeadColor{0.78f, 0.82f, 0.88f, 1};
constexpr engine::Color kHeadShade{0.55f, 0.6f, 0.68f, 1};
// Tilted as if about to strike.
constexpr float kHammerTilt = 35;
// The swap's two blocks, in the colours of a 2 and a 4 seen from afar.
constexpr engine::Color kFirstBlock{0.99f, 0.62f, 0.36f, 1};
constexpr engine::Color kSecondBlock{0.38f, 0.72f, 0.98f, 1};

// A rounded part of an icon, sized and placed in units of the icon's edge around its
// centre.
void AddPart(engine::SceneObject& icon, std::string name, float edge, engine::Vector2 size,
             engine::Vector2 centre, engine::Color color) {
    engine::SceneObject& part = icon.CreateChild(std::move(name));
    auto& rect = part.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta({size.x * edge, size.y * edge});
    rect.SetAnchoredPosition({centre.x * edge, centre.y * edge});
    auto& image = part.AddComponent<ui::Image>();
    image.SetSprite(ui_parts::RoundedRect(std::min(size.x, size.y) * edge * 0.3f));
    image.SetColor(color);
    image.SetRaycastTarget(false);
}

engine::SceneObject& AddIcon(engine::SceneObject& parent, const char* name, float edge) {
    engine::SceneObject& icon = parent.CreateChild(name);
    icon.AddComponent<ui::RectTransform>().SetSizeDelta({edge, edge});
    return icon;
}

} // namespace

void AddHammerIcon(engine::SceneObject& parent, float edge) {
    engine::SceneObject& icon = AddIcon(parent, "Hammer Icon", edge);
    ui::RectTransform::Of(icon)->SetLocalEulerAngles({0, 0, kHammerTilt});
    AddPart(icon, "Handle", edge, {0.16f, 0.72f}, {0, -0.12f}, kHandleColor);
    AddPart(icon, "Head", edge, {0.7f, 0.3f}, {0, 0.26f}, kHeadColor);
    AddPart(icon, "Face", edge, {0.12f, 0.3f}, {0.29f, 0.26f}, kHeadShade);
}

void AddSwapIcon(engine::SceneObject& parent, float edge) {
    engine::SceneObject& icon = AddIcon(parent, "Swap Icon", edge);
    AddPart(icon, "First", edge, {0.4f, 0.4f}, {-0.26f, 0.26f}, kFirstBlock);
    AddPart(icon, "Second", edge, {0.4f, 0.4f}, {0.26f, -0.26f}, kSecondBlock);
    // Two arrows crossing between them, one each way.
    ui::Label& arrows = ui_parts::AddLabel(icon, "Arrows", edge * 0.42f, {0.25f, 0.25f}, {0.75f, 0.75f});
    arrows.SetText("\u21C4");
    arrows.SetBold(true);
    ui::RectTransform::Of(arrows.Owner())->SetLocalEulerAngles({0, 0, -45});
}

} // namespace app
