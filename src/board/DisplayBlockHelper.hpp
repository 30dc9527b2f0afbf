#pragma once

#include "board/cell/BlockVisualsHelper.hpp"
#include "engine/Component.hpp"

class IntVariable;

namespace Kestrion::Tallyworks::ScriptableObjects {
class PossibleValuesScriptableObject;
}
namespace Kestrion::Tallyworks::Board::Cell {
class BlockColors_Configurable;
}

namespace Kestrion::Tallyworks::UI {

// One block drawn outside the board (menus, popups, the header's preview), looking
// exactly as the board draws that power. With a block-value variable it follows it while
// enabled.
class DisplayBlockHelper : public engine::Component {
public:
    static constexpr float kDefaultGradientPower = 0.15f;

    struct Parts {
        IntVariable* blockValue = nullptr;
        engine::ui::Gradient* backgroundGradient = nullptr;
        float gradientPower = kDefaultGradientPower;
        engine::ui::Image* backgroundImage = nullptr;
        engine::ui::Image* shadowImage = nullptr;
        engine::ui::Label* text = nullptr;
        const ScriptableObjects::PossibleValuesScriptableObject* possibleValues = nullptr;
        const Board::Cell::BlockColors_Configurable* blockColorsConfigurable = nullptr;
        engine::render::SpritePtr infinitySprite;
    };

    explicit DisplayBlockHelper(Parts parts) : _parts(std::move(parts)) {}

    // A power of 0 or less hides the block.
    void UpdateForValue(int powerOfTwo);
    void UpdateForBlockValue();

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowParts(bool shown) const;

    Parts _parts;
};

} // namespace Kestrion::Tallyworks::UI
