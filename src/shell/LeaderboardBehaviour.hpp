#pragma once

#include "shell/ui/UIBehaviour.hpp"

#include <functional>

// The leaderboard screen's shell: it sets its list up each time it opens, and passes a
// refresh on while open.
class LeaderboardBehaviour : public UIBehaviour {
public:
    struct Parts {
        // Fills the list, or shows why it cannot be filled.
        std::function<void()> initializeLeaderboard;
        std::function<void()> onLeaderboardRefreshEvent;
    };

    LeaderboardBehaviour(UIBehaviourSettings settings, Parts parts);

    void OnOpened() override;
    void OnLeaderboardRefresh();

private:
    Parts _parts;
};
