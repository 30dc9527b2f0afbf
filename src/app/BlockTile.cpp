#include "app/BlockTile.hpp"

#include "app/UiParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Gradient.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <utility>

namespace app {
namespace {

// The board's 110-unit blocks have 22-unit corners and 54-unit numbers.
constexpr float kCornerShare = 0.2f;
constexpr float kNumberShare = 0.49f;
// Long numbers shrink to keep this much of the face clear on each side.
constexpr float kNumberMarginShare = 0.07f;

} // namespace

BlockTile& BlockTile::AddTo(engine::SceneObject& object, float edge, IntVariable* power) {
    Kestrion::Tallyworks::Board::Cell::BlockDecorationsController::Parts parts;
    parts.backgroundImage = &object.AddComponent<engine::ui::Image>();
    parts.backgroundImage->SetSprite(ui_parts::RoundedRect(edge * kCornerShare));
    parts.backgroundImage->SetRaycastTarget(false);
    parts.backgroundGradient = &object.AddComponent<engine::ui::Gradient>();
    parts.valueText = &ui_parts::AddLabel(object, "Value", edge * kNumberShare, {0, 0}, {1, 1});
    parts.valueText->SetBold(true);
    parts.valueText->SetAutoSize(true);
    parts.valueText->SetFontSizeRange(parts.valueText->fontSize() / 2, parts.valueText->fontSize());
    engine::ui::RectTransform::Of(parts.valueText->Owner())
        ->SetSizeDelta({-2 * edge * kNumberMarginShare, 0});
    return object.AddComponent<BlockTile>(std::move(parts), power);
}

BlockTile::BlockTile(Kestrion::Tallyworks::Board::Cell::BlockDecorationsController::Parts parts,
                     IntVariable* power)
    : _power(power) {
    _decorations.Init(std::move(parts));
}

void BlockTile::Show(int power) {
    _decorations.UpdateForValue(power);
}

void BlockTile::Activated() {
    UIBehaviour_Component::Activated();
    if (_power != nullptr) {
        Show(_power->Value());
    }
}

} // namespace app
