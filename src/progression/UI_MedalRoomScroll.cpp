/*
 * Keeps a climbing list of medal rows on the player's level by moving the content rect and the
 * rows together. Start records the built positions before Initialize first moves them; each later
 * opening restores that record, works out the offsets again and then calls SetStartIndex. While
 * the player scrolls, OnScroll lets the base class handle the move first and then pulls the
 * content back if it has left the range between EndY and _startY. Content y falls as the player
 * climbs, so the end is the smaller number.
 */
#include "progression/UI_MedalRoomScroll.hpp"

#include "engine/ui/PointerEventData.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <cstddef>
#include <stdexcept>

namespace Kestrion::Tallyworks::UI {
namespace {

IntVariable* RequireLevel(IntVariable* level) {
    if (level == nullptr) {
        throw std::invalid_argument("[UI_MedalRoomScroll] - the level must be wired");
    }
    return level;
}

// Space left under the last line when the room is scrolled to its end.
constexpr float kEndMargin = 50.0f;

} // namespace

UI_MedalRoomScroll::UI_MedalRoomScroll(IntVariable* level) : _level(RequireLevel(level)) {}

// Integer division: with 4 levels to a line, levels 4 to 7 are all in row 1. A line length of zero
// or less gives row 0 instead of a division by zero.
int UI_MedalRoomScroll::Row(int level) const {
    return numberOfItemsPerLine > 0 ? level / numberOfItemsPerLine : 0;
}

// With 40 levels, 4 to a line and a pitch of 300, Row gives 10 and the end is -50 - 300 * 8 =
// -2450.
float UI_MedalRoomScroll::EndY() const {
    return -kEndMargin - RecordOffsetY() * static_cast<float>(Row(totalNumberOfItems) - 2);
}

void UI_MedalRoomScroll::Start() {
    UI_ScrollView::Start();
    engine::ui::RectTransform* content = ScrollView() != nullptr ? ScrollView()->Content() : nullptr;
    if (content == nullptr || Items().empty()) {
        return;
    }
    _startY = StartPosition().y +
              (Items().front().rectTransform->GetRect().height - content->GetRect().height) * 0.5f;
    _startContentAnchoredPosition = content->AnchoredPosition();
    for (const ScrollElement& item : Items()) {
        _itemsAnchoredPosition.push_back(item.rectTransform->AnchoredPosition());
    }
    Initialize();
    // Shown before it started: the opening found no rows to bind.
    if (IsActive()) {
        SetStartIndex();
    }
}

void UI_MedalRoomScroll::Activated() {
    UI_ScrollView::Activated();
    OnOpen();
}

void UI_MedalRoomScroll::OnOpen() {
    // The reset has to come first: Initialize adds its shift to the first row's present position,
    // so a second run without it would shift the rows twice.
    ResetPositions();
    Initialize();
    SetStartIndex();
}

void UI_MedalRoomScroll::ResetPositions() {
    engine::ui::RectTransform* content = ScrollView() != nullptr ? ScrollView()->Content() : nullptr;
    // A record of another length than the present rows is not used, which also keeps the index
    // below inside it.
    if (content == nullptr || _itemsAnchoredPosition.size() != Items().size()) {
        return;
    }
    content->SetAnchoredPosition(_startContentAnchoredPosition);
    for (std::size_t i = 0; i < Items().size(); ++i) {
        Items()[i].rectTransform->SetAnchoredPosition(_itemsAnchoredPosition[i]);
    }
}

void UI_MedalRoomScroll::Initialize() {
    engine::ui::RectTransform* content = ScrollView() != nullptr ? ScrollView()->Content() : nullptr;
    if (content == nullptr || Items().size() < 2 || numberOfItemsPerLine <= 0) {
        return;
    }
    const int level = _level->Value();
    const float pitch = RecordOffsetY();
    // Every row lays its medals out alike; the second is as good as any.
    const UI_MedalRoomPath& path = *Items()[1].scrollComponent;
    const float current = path.GetCenterOffset(level % numberOfItemsPerLine);
    // The level before the player's decides whether to scroll: while centring that one would put
    // the content above _startY, the room stays at its start.
    const float previous = path.GetCenterOffset((level - 1) % numberOfItemsPerLine);
    // Level 9 with 4 to a line and a pitch of 300 is in row 2, so rowOffset is -600 and row k goes
    // to firstY + 600 + 300 * k.
    const float rowOffset = -pitch * static_cast<float>(Row(level));
    engine::Vector2 position = content->AnchoredPosition();
    // Near the bottom the room stays at its start rather than show the space under it.
    position.y =
        _startY < -pitch * static_cast<float>(Row(level - 1)) - previous ? _startY : rowOffset - current;
    content->SetAnchoredPosition(position);
    // Read before the loop, because the loop moves the first row too.
    const float firstY = Items().front().rectTransform->AnchoredPosition().y;
    for (std::size_t k = 0; k < Items().size(); ++k) {
        engine::ui::RectTransform& row = *Items()[k].rectTransform;
        row.SetAnchoredPosition(
            {row.AnchoredPosition().x, firstY - rowOffset + pitch * static_cast<float>(k)});
    }
}

void UI_MedalRoomScroll::OnScroll(engine::Vector2 position) {
    UI_ScrollView::OnScroll(position);
    const engine::ui::RectTransform* content = ScrollView() != nullptr ? ScrollView()->Content() : nullptr;
    if (content == nullptr) {
        return;
    }
    const float y = content->AnchoredPosition().y;
    if (y > _startY) {
        StopAt(_startY);
    } else if (y < EndY()) {
        StopAt(EndY());
    }
}

void UI_MedalRoomScroll::StopAt(float y) {
    // No null checks here: OnScroll has already found both the view and its content.
    engine::ui::ScrollRect& scroll = *ScrollView();
    engine::ui::RectTransform& content = *scroll.Content();
    content.SetAnchoredPosition({content.AnchoredPosition().x, y});
    // The finger may stay down, but the list stops following it, and does not glide on.
    engine::ui::PointerEventData endOfDrag;
    scroll.OnEndDrag(endOfDrag);
    scroll.StopMovement();
}

} // namespace Kestrion::Tallyworks::UI
