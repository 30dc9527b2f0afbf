#include "app/BoardStarter.hpp"

#include "app/GameRoot.hpp"
#include "board/BoardController.hpp"
#include "framework/variables/TypedVariables.hpp"

namespace app {

void BoardStarter::Update() {
    if (!_root.SystemsReady()) {
        return;
    }
    SetEnabled(false);
    // The controller falls back to a new game when the saved board does not fit.
    if (_gameInProgress.Value()) {
        _controller.ContinueExistingGame();
    } else {
        _controller.StartNewGame();
    }
}

} // namespace app
