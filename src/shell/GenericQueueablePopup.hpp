#pragma once

#include "shell/QueueableScreen.hpp"

namespace Kestrion::Tallyworks::UI {

// A queued popup whose content does not depend on the entry's number.
class GenericQueueablePopup : public QueueableScreen {
public:
    using QueueableScreen::QueueableScreen;

    void ConfigureScreen(int /*powerOfTwoValue*/) override {}
};

} // namespace Kestrion::Tallyworks::UI
