#pragma once

namespace Kestrion::Tallyworks::Board {

// The remote-configured combo settings (thresholds and the high-combo reward).
// To be completed: this form carries no settings yet; the combo list and its remote
// record join with the combos.
class HighComboRewardVariable {};

} // namespace Kestrion::Tallyworks::Board
