/*
 * Draws one block for a given power and keeps it in step with a shared variable. Enabling paints
 * the current value before subscribing, so a change made while disabled shows at once. Both that
 * path and direct calls end in UpdateForValue, which hides the parts or paints them.
 */
#include "board/DisplayBlockHelper.hpp"

#include "board/cell/BlockColors_Configurable.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"

namespace Kestrion::Tallyworks::UI {

using Board::Cell::BlockVisualsHelper;

// Without a variable nothing is painted here, and the look comes from direct UpdateForValue calls.
void DisplayBlockHelper::OnEnable() {
    if (_parts.blockValue == nullptr) {
        return;
    }
    UpdateForBlockValue();
    _parts.blockValue->Subscribe(engine::Bind<&DisplayBlockHelper::UpdateForBlockValue>(this));
}

// The engine pairs every disable with an enable, so a block value means a subscription.
void DisplayBlockHelper::OnDisable() {
    if (_parts.blockValue != nullptr) {
        _parts.blockValue->Unsubscribe(engine::Bind<&DisplayBlockHelper::UpdateForBlockValue>(this));
    }
}

void DisplayBlockHelper::UpdateForBlockValue() {
    if (_parts.blockValue == nullptr) {
        UILogger::Error("BlockValue variable not assigned!");
        return;
    }
    UpdateForValue(_parts.blockValue->Value());
}

// The casts to the common base let one list hold images and a label; parts left null are skipped.
void DisplayBlockHelper::ShowParts(bool shown) const {
    for (engine::Component* part : {static_cast<engine::Component*>(_parts.backgroundImage),
                                    static_cast<engine::Component*>(_parts.shadowImage),
                                    static_cast<engine::Component*>(_parts.text)}) {
        if (part != nullptr) {
            part->SetEnabled(shown);
        }
    }
}

void DisplayBlockHelper::UpdateForValue(int powerOfTwo) {
    if (powerOfTwo <= 0) {
        ShowParts(false);
        return;
    }
    // The visuals helper is static and shared, so this instance's tables are used only if nobody
    // has set it up before.
    if (!BlockVisualsHelper::Initialized()) {
        BlockVisualsHelper::Init(_parts.possibleValues, _parts.blockColorsConfigurable);
    }
    ShowParts(true);
    BlockVisualsHelper::Paint({.text = _parts.text,
                               .background = _parts.backgroundImage,
                               .gradient = _parts.backgroundGradient,
                               .infinitySprite = _parts.infinitySprite,
                               .gradientPower = _parts.gradientPower},
                              powerOfTwo);
}

} // namespace Kestrion::Tallyworks::UI
