#pragma once

#include "shell/ui/UIBehaviour.hpp"

#include <utility>

namespace Kestrion::Tallyworks::UI {

// A popup the end-of-move queue can show: it takes the one number its entry carries
// (the power of two it is about) before its state opens.
class QueueableScreen : public UIBehaviour {
public:
    explicit QueueableScreen(UIBehaviourSettings settings) : UIBehaviour(std::move(settings)) {}

    virtual void ConfigureScreen(int powerOfTwoValue) = 0;
};

} // namespace Kestrion::Tallyworks::UI
