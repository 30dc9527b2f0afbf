#pragma once

#include "engine/Component.hpp"

namespace engine {
class SceneObject;
}
namespace Kestrion::Tallyworks::UI {
class DisplayBlockHelper;
}

namespace Kestrion::Tallyworks::Board {

class StartFromController;

// One option of the start-from screen: the block it starts with, its price and the frame
// that marks it as the selected one. Its button calls OnClick.
class StartFromItem : public engine::Component {
public:
    struct Parts {
        UI::DisplayBlockHelper* connectedBlock = nullptr;
        // Shown only for an option that costs something.
        engine::SceneObject* priceText = nullptr;
        engine::SceneObject* frameRef = nullptr;
    };

    explicit StartFromItem(Parts parts) : _parts(parts) {}

    void Init(StartFromController* controller, int blockValue, int price, int index);
    // The frame shows exactly when this option is the selected one.
    void UpdateGraphics(int selectedIndex);
    // Selects this option; nothing before Init.
    void OnClick();

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    Parts _parts;
    StartFromController* _controller = nullptr;
    int _index = -1;
};

} // namespace Kestrion::Tallyworks::Board
