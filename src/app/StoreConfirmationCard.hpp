#pragma once

#include "engine/Component.hpp"

#include <functional>

class LocalizationSystem;
class ProcessesVariable;

namespace engine {
class Scene;
}
namespace engine::ui {
class EventSystem;
class Label;
} // namespace engine::ui
namespace platform {
struct ProductInfo;
}

namespace app {

class GameRoot;

// The desktop store's own sheet: what is bought, for how much, and that nothing is
// charged, with a buy and a cancel answer. Like a phone's store sheet it lies outside
// the game's screens, so it takes presses while the purchase blocks the game's input.
class StoreConfirmationCard : public engine::Component {
public:
    struct Parts {
        engine::ui::Label& text;
        LocalizationSystem* localization = nullptr;
        engine::ui::EventSystem& eventSystem;
        ProcessesVariable& globalInputBlocked;
    };

    explicit StoreConfirmationCard(Parts parts);

    void Show(const platform::ProductInfo& product, std::function<void(bool buy)> answer);
    void Answer(bool buy);

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    Parts _parts;
    std::function<void(bool)> _answer;
};

// Builds the card, hidden, over every screen and the loading cover, and makes it the
// desktop store's way of asking.
void BuildStoreConfirmationCard(engine::Scene& scene, GameRoot& root);

} // namespace app
