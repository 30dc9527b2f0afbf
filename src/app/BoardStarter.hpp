#pragma once

#include "engine/Component.hpp"

class BoolVariable;

namespace Kestrion::Tallyworks::Board {
class BoardController;
}

namespace app {

class GameRoot;

// Opens the board once the services are up: storage loads the saved board during
// start-up, so deciding between a new game and the saved one any earlier would always
// start over.
class BoardStarter : public engine::Component {
public:
    BoardStarter(const GameRoot& root, Kestrion::Tallyworks::Board::BoardController& controller,
                 BoolVariable& gameInProgress)
        : _root(root), _controller(controller), _gameInProgress(gameInProgress) {}

protected:
    void Update() override;
    unsigned Updates() const override { return kUpdate; }

private:
    const GameRoot& _root;
    Kestrion::Tallyworks::Board::BoardController& _controller;
    BoolVariable& _gameInProgress;
};

} // namespace app
