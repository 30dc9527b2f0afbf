#pragma once

#include "engine/Component.hpp"

#include <optional>

namespace Kestrion::Tallyworks::Board {

// A header above the board (score or level-up) that previews a chain's merged power.
// To be completed: this form only remembers the previewed power; the header's default
// content and its display block join with the top bar.
class TopElementsController : public engine::Component {
public:
    void Init() { _mergedValue.reset(); }
    void ShowMergedValue(int mergeValue) { _mergedValue = mergeValue; }
    void HideMergedValue() { _mergedValue.reset(); }
    std::optional<int> MergedValue() const { return _mergedValue; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    std::optional<int> _mergedValue;
};

} // namespace Kestrion::Tallyworks::Board
