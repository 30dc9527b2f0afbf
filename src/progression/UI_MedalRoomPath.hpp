#pragma once

#include "engine/Component.hpp"
#include "engine/WeakRef.hpp"

#include <vector>

class IntVariable;
class XpManager;

namespace Kestrion::Tallyworks::UI {

class UI_MedalRoomProgressView;
class UI_MedalScrollItem;

// One row of the medal room: a fixed number of consecutive levels, left to right in the
// order of `medals`, and the path between them filled up to the player's level and
// progress. The scroll list binds it to a row index as it recycles it.
class UI_MedalRoomPath : public engine::Component {
public:
    struct Parts {
        std::vector<UI_MedalRoomProgressView*> progressViews{};
        std::vector<UI_MedalScrollItem*> medals{};
        IntVariable* currentLevel = nullptr;
        XpManager* xpManager = nullptr;
    };

    // Throws std::invalid_argument without the level or the experience rules.
    explicit UI_MedalRoomPath(Parts parts);

    void SetIndex(int index);
    // A row moving down the list goes in front of its siblings, one moving up behind them,
    // so that the path of the row above is always drawn over the one below.
    void SetSibling(int index);
    void SetPathFill(int index);
    // The vertical anchored position of the medal at this place in the row (below 0: the
    // first; past the end: the last).
    float GetCenterOffset(int index) const;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    std::vector<engine::WeakRef<UI_MedalRoomProgressView>> _progressViews;
    std::vector<engine::WeakRef<UI_MedalScrollItem>> _medals;
    IntVariable* _currentLevel;
    XpManager* _xpManager;
    int _previousIndex = 0;
};

} // namespace Kestrion::Tallyworks::UI
