#pragma once

namespace Kestrion::Tallyworks::Tutorial {

// The guided phase of the first real game, after the scripted tutorial.
// To be completed: this form guides nothing; the guided chains, the dimming and the hints
// join with the guided first game.
class GuidedTutorialController {
public:
    void Init() {}
};

} // namespace Kestrion::Tallyworks::Tutorial
