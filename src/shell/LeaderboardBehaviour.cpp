/*
 * Passes opening and refreshing on to optional callbacks; a refresh that arrives while the screen
 * is closed is dropped, as the next opening runs the setup again.
 */
#include "shell/LeaderboardBehaviour.hpp"

LeaderboardBehaviour::LeaderboardBehaviour(UIBehaviourSettings settings, Parts parts)
    : UIBehaviour(std::move(settings)), _parts(std::move(parts)) {}

void LeaderboardBehaviour::OnOpened() {
    UIBehaviour::OnOpened();
    if (_parts.initializeLeaderboard) {
        _parts.initializeLeaderboard();
    }
}

void LeaderboardBehaviour::OnLeaderboardRefresh() {
    if (IsOpen() && _parts.onLeaderboardRefreshEvent) {
        _parts.onLeaderboardRefreshEvent();
    }
}
