/*
 * Describes the medal pictures as file sprites and builds one medal's object tree from them:
 * ribbon, base, a face holding the star places, and the stars themselves. MedalPictures fills the
 * manager, and AddMedalView hands its address to the medal's view together with pointers to the
 * parts just built. The manager is passed by address, so the caller has to keep it alive as long
 * as the view uses it.
 */
#include "app/MedalViews.hpp"

#include "app/UiParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "progression/UI_MedalView.hpp"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::UI::UI_MedalView;
namespace ui = engine::ui;

// Files are numbered from 0, so five bases means base_0.png to base_4.png.
constexpr int kBases = 5;
constexpr int kRibbons = 4;
constexpr int kStars = 4;

// The ribbon hangs behind the top of the base, which fills the rest of the slot.
constexpr engine::Vector2 kRibbonMin{0.22f, 0.40f};
constexpr engine::Vector2 kRibbonMax{0.78f, 1.0f};
constexpr engine::Vector2 kBaseMin{0.08f, 0.0f};
constexpr engine::Vector2 kBaseMax{0.92f, 0.84f};
// The stars stay on the base's face, inside its rim.
constexpr engine::Vector2 kFaceMin{0.2f, 0.12f};
constexpr engine::Vector2 kFaceMax{0.8f, 0.72f};

// Where n stars sit on the face: their centres in fractions of it, and their common size.
struct StarLayout {
    // One fraction serves for width and height. The face spans 0.6 of the slot each way, so 0.62
    // comes to about 0.37 of the slot.
    float size;
    std::vector<engine::Vector2> centres;
};
// Row i holds i + 1 centres, and AddMedalView makes the star containers in this same order. If
// StarsCountPerMedal grows without a new row here, the extra layout is empty and gets no places.
std::array<StarLayout, MedalsManager::StarsCountPerMedal> StarLayouts() {
    return {{
        {0.62f, {{0.5f, 0.5f}}},
        {0.46f, {{0.27f, 0.5f}, {0.73f, 0.5f}}},
        {0.42f, {{0.5f, 0.72f}, {0.25f, 0.32f}, {0.75f, 0.32f}}},
        {0.40f, {{0.28f, 0.72f}, {0.72f, 0.72f}, {0.28f, 0.28f}, {0.72f, 0.28f}}},
        {0.36f, {{0.5f, 0.8f}, {0.16f, 0.54f}, {0.84f, 0.54f}, {0.3f, 0.18f}, {0.7f, 0.18f}}},
        {0.33f,
         {{0.17f, 0.68f}, {0.5f, 0.68f}, {0.83f, 0.68f}, {0.17f, 0.32f}, {0.5f, 0.32f}, {0.83f, 0.32f}}},
    }};
}

std::vector<engine::render::SpritePtr> Pictures(const std::string& name, int count) {
    std::vector<engine::render::SpritePtr> pictures;
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_shared<engine::render::Sprite>();
        sprite->kind = engine::render::Sprite::Kind::File;
        sprite->path = "medals/" + name + "_" + std::to_string(i) + ".png";
        pictures.push_back(std::move(sprite));
    }
    return pictures;
}

ui::RectTransform& Spanning(SceneObject& object, engine::Vector2 min, engine::Vector2 max) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(min, max);
    // With no size beyond its anchors, the rect covers exactly that fraction of its parent and
    // follows it when it is resized.
    rect.SetSizeDelta({0, 0});
    return rect;
}

ui::Image& AddPicture(SceneObject& parent, std::string name, engine::Vector2 min, engine::Vector2 max) {
    SceneObject& object = parent.CreateChild(std::move(name));
    Spanning(object, min, max);
    auto& image = object.AddComponent<ui::Image>();
    // The pictures take no touches, so a medal does not block what lies under it.
    image.SetRaycastTarget(false);
    image.SetPreserveAspect(true);
    return image;
}

} // namespace

MedalsManager MedalPictures() {
    MedalsManager medals;
    medals.BaseSprites = Pictures("base", kBases);
    medals.RibbonSprites = Pictures("ribbon", kRibbons);
    medals.StarSprites = Pictures("star", kStars);
    return medals;
}

UI_MedalView& AddMedalView(SceneObject& slot, const MedalsManager& medals) {
    SceneObject& medal = slot.CreateChild("Medal");
    ui_parts::Stretched(medal);
    UI_MedalView::Parts parts{.initializeOnceActivate = false, .medalsManager = &medals};
    // The ribbon is created before the base so that the base is drawn over it.
    parts.ribbonView = &AddPicture(medal, "Ribbon", kRibbonMin, kRibbonMax);
    parts.baseView = &AddPicture(medal, "Base", kBaseMin, kBaseMax);
    SceneObject& face = medal.CreateChild("Stars");
    Spanning(face, kFaceMin, kFaceMax);
    for (const StarLayout& layout : StarLayouts()) {
        SceneObject& holder = face.CreateChild("Star Places", false);
        parts.starContainers.push_back(&ui_parts::Stretched(holder));
        for (const engine::Vector2 centre : layout.centres) {
            // Turns a centre and a size into anchors: a lone star at 0.5 with size 0.62 spans 0.19
            // to 0.81.
            const engine::Vector2 half{layout.size / 2, layout.size / 2};
            Spanning(holder.CreateChild("Place"), centre - half, centre + half);
        }
    }
    for (int i = 0; i < MedalsManager::StarsCountPerMedal; ++i) {
        ui::Image& star = AddPicture(face, "Star", kFaceMin, kFaceMax);
        // Stars start hidden and spread over the face; the view receives them next to the
        // containers with their places.
        star.SetEnabled(false);
        parts.starViews.push_back(&star);
    }
    return medal.AddComponent<UI_MedalView>(parts);
}

} // namespace app
