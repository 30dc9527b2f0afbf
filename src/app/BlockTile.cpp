#include "app/BlockTile.hpp"

#include "app/UiParts.hpp"
#include "board/DisplayBlockHelper.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Gradient.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <memory>

namespace app {
namespace {

// The board's 110-unit blocks have 22-unit corners and 54-unit numbers.
constexpr float kCornerShare = 0.2f;
constexpr float kNumberShare = 0.49f;
// Long numbers shrink to keep this much of the face clear on each side.
constexpr float kNumberMarginShare = 0.07f;
// Blocks outside the board shade like the board's own.
constexpr float kGradientPower = 0.25f;

} // namespace

Kestrion::Tallyworks::UI::DisplayBlockHelper& BlockTile::AddTo(engine::SceneObject& object, float edge,
                                                               IntVariable* power) {
    Kestrion::Tallyworks::UI::DisplayBlockHelper::Parts parts;
    parts.blockValue = power;
    parts.gradientPower = kGradientPower;
    parts.backgroundImage = &object.AddComponent<engine::ui::Image>();
    parts.backgroundImage->SetSprite(ui_parts::RoundedRect(edge * kCornerShare));
    parts.backgroundImage->SetRaycastTarget(false);
    parts.backgroundGradient = &object.AddComponent<engine::ui::Gradient>();
    parts.text = &AddNumber(object, edge);
    parts.infinitySprite = InfinityPicture();
    return object.AddComponent<Kestrion::Tallyworks::UI::DisplayBlockHelper>(std::move(parts));
}

engine::render::SpritePtr BlockTile::InfinityPicture() {
    // The renderer loads the file once and shares it between the tiles by its key.
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = engine::render::Sprite::Kind::File;
    sprite->path = "board/infinity.png";
    return sprite;
}

engine::ui::Label& BlockTile::AddNumber(engine::SceneObject& object, float edge) {
    engine::ui::Label& number = ui_parts::AddLabel(object, "Value", edge * kNumberShare, {0, 0}, {1, 1});
    number.SetBold(true);
    number.SetAutoSize(true);
    number.SetFontSizeRange(number.FontSize() / 2, number.FontSize());
    engine::ui::RectTransform::Of(number.Owner())->SetSizeDelta({-2 * edge * kNumberMarginShare, 0});
    return number;
}

} // namespace app
