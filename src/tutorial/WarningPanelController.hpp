#pragma once

#include "engine/Component.hpp"

namespace Kestrion::Tallyworks::Tutorial {

// The warning panel of the guided first game.
// To be completed: this form shows nothing; the panel joins with the guided first game.
class WarningPanelController : public engine::Component {
protected:
    unsigned Updates() const override { return kNoUpdates; }
};

} // namespace Kestrion::Tallyworks::Tutorial
