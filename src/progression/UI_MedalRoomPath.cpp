/*
 * Binds a recycled row to its levels: SetIndex orders the row among its siblings, gives each medal
 * its level and then fills the path. Medals and segments are held weakly; one that is gone is
 * skipped but its place still counts, so the levels of the others do not shift.
 */
#include "progression/UI_MedalRoomPath.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/UI_MedalRoomProgressView.hpp"
#include "progression/UI_MedalScrollItem.hpp"
#include "progression/XpManager.hpp"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace Kestrion::Tallyworks::UI {
namespace {

// Runs inside the first member initializer, so an unwired part throws before the constructor body
// fills the lists.
const UI_MedalRoomPath::Parts& RequireWired(const UI_MedalRoomPath::Parts& parts) {
    if (parts.currentLevel == nullptr || parts.xpManager == nullptr) {
        throw std::invalid_argument("[UI_MedalRoomPath] - the level and the experience rules must be wired");
    }
    return parts;
}

} // namespace

UI_MedalRoomPath::UI_MedalRoomPath(Parts parts)
    : _currentLevel(RequireWired(parts).currentLevel), _xpManager(parts.xpManager) {
    for (UI_MedalRoomProgressView* view : parts.progressViews) {
        _progressViews.emplace_back(view);
    }
    for (UI_MedalScrollItem* medal : parts.medals) {
        _medals.emplace_back(medal);
    }
}

void UI_MedalRoomPath::SetIndex(int index) {
    SetSibling(index);
    const int perRow = static_cast<int>(_medals.size());
    for (int i = 0; i < perRow; ++i) {
        UI_MedalScrollItem* medal = _medals[static_cast<std::size_t>(i)].Get();
        if (medal == nullptr) {
            continue;
        }
        // With 5 medals, row 2 holds levels 10 to 14. A negative row index gives negative levels,
        // whose medals are hidden and left uninitialized.
        const int level = i + index * perRow;
        medal->Owner().SetActive(level >= 0);
        if (level >= 0) {
            medal->Initialize(level);
        }
    }
    SetPathFill(index);
}

void UI_MedalRoomPath::SetSibling(int index) {
    if (engine::SceneObject* parent = Owner().Parent()) {
        // An unchanged index takes the last place too, and as _previousIndex starts at 0, so does
        // a first binding to row 0 or above.
        Owner().SetSiblingIndex(index < _previousIndex ? 0 : parent->ChildCount() - 1);
    }
    _previousIndex = index;
}

// With 5 medals, 5 segments and current level 12, row 1 is full, row 3 is empty, and row 2 has
// segments 0 and 1 full, segment 2 at the current completion and the rest empty. The remainder
// matches the place in the row when there are as many segments as medals.
void UI_MedalRoomPath::SetPathFill(int index) {
    const int perRow = static_cast<int>(_medals.size());
    const int current = _currentLevel->Value();
    const int first = index * perRow;
    const int last = first + perRow - 1;
    const int segments = static_cast<int>(_progressViews.size());
    // Within the row the segment of the current level takes the progress.
    const int partial =
        last < current ? segments : (current < first || segments == 0 ? -1 : current % segments);
    for (int i = 0; i < segments; ++i) {
        UI_MedalRoomProgressView* view = _progressViews[static_cast<std::size_t>(i)].Get();
        if (view == nullptr) {
            continue;
        }
        if (partial == -1 || i > partial) {
            view->SetFill(0.0f);
        } else if (i < partial) {
            view->SetFill(1.0f);
        } else {
            view->SetFill(_xpManager->Completion());
        }
    }
}

float UI_MedalRoomPath::GetCenterOffset(int index) const {
    // Without medals the upper bound of the clamp below would be -1, under its lower bound, which
    // std::clamp does not allow.
    if (_medals.empty()) {
        return 0.0f;
    }
    const auto place = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(_medals.size()) - 1));
    const UI_MedalScrollItem* medal = _medals[place].Get();
    const engine::ui::RectTransform* rect = medal != nullptr ? medal->RectTransform() : nullptr;
    return rect != nullptr ? rect->AnchoredPosition().y : 0.0f;
}

} // namespace Kestrion::Tallyworks::UI
