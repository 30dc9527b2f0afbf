#pragma once

class UI_HomeScreen;

namespace app {

class GameRoot;

// The checks the main menu runs, one after the other, each time it opens: every
// feature that may take the home screen (a message, a reward to collect, a race to
// announce) adds its trigger here, in the order the player is to meet them.
void AddHomeScreenTriggers(UI_HomeScreen& home, GameRoot& root);

} // namespace app
