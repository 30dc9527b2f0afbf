#pragma once

#include "engine/Component.hpp"

#include <optional>

namespace engine {
class SceneObject;
}
namespace Kestrion::Tallyworks::UI {
class DisplayBlockHelper;
}

namespace Kestrion::Tallyworks::Board {

// A header above the board (score or level-up) that, while a chain is drawn, shows the
// block the chain would merge into in place of its usual content.
class TopElementsController : public engine::Component {
public:
    struct Parts {
        engine::SceneObject* defaultContainer = nullptr;
        engine::SceneObject* displayBlockContainer = nullptr;
        UI::DisplayBlockHelper* displayBlock = nullptr;
    };

    TopElementsController() = default;
    explicit TopElementsController(Parts parts) : _parts(parts) {}

    void Init();
    void ShowMergedValue(int mergeValue);
    void HideMergedValue();
    // The power previewed; none while the header shows its usual content.
    std::optional<int> MergedValue() const { return _mergedValue; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void ShowPreview(bool shown);

    Parts _parts;
    std::optional<int> _mergedValue;
};

} // namespace Kestrion::Tallyworks::Board
