#pragma once

#include "engine/Math.hpp"
#include "progression/UI_MedalRoomPath.hpp"
#include "shell/uitools/UI_ScrollView.hpp"

#include <vector>

class IntVariable;

namespace Kestrion::Tallyworks::UI {

// The medal room's list: rows of `numberOfItemsPerLine` levels climbing upwards, the
// lowest levels at the bottom. Each time the room shows it puts the rows back where they
// were built and scrolls to the player's level; the player scrolls between the first row
// and the last line of `totalNumberOfItems`, and a drag past either end stops there.
// Wants an unrestricted scroll view: it keeps the limits itself.
class UI_MedalRoomScroll : public UI_ScrollView<UI_MedalRoomPath> {
public:
    // Throws std::invalid_argument without the level.
    explicit UI_MedalRoomScroll(IntVariable* level);

    void Activated() override;
    void OnOpen();
    void Initialize();
    void ResetPositions();

    // The highest content position: the room's bottom in view.
    float StartY() const { return _startY; }
    // The lowest: the last lines in view.
    float EndY() const;

protected:
    void Start() override;
    void OnScroll(engine::Vector2 position) override;

private:
    int Row(int level) const;
    void StopAt(float y);

    IntVariable* _level;
    float _startY = 0.0f;
    engine::Vector2 _startContentAnchoredPosition;
    std::vector<engine::Vector2> _itemsAnchoredPosition;
};

} // namespace Kestrion::Tallyworks::UI
