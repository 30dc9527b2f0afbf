#pragma once

#include "engine/Callback.hpp"
#include "engine/Math.hpp"
#include "engine/tween/Tween.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

class BoolVariable;
class Resource_SoftCurrency;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Image;
} // namespace engine::ui
namespace Kestrion::Tallyworks::Board::PowerUp {
class AbstractPowerUp;
}

namespace Kestrion::Tallyworks::UI {

// What both power-up buttons share while shown: the owned count, the diamonds and the
// power-up's usability drive the labels and the button; an optional switch tweens the
// image between its two colours.
class PowerUpButtonBase : public UIBehaviour_Component {
public:
    struct Parts {
        Board::PowerUp::AbstractPowerUp* powerUp = nullptr;
        engine::Color enabledColor{1, 1, 1, 1};
        engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
        engine::ui::Button* button = nullptr;
        // The owned count's and the price's labels, shown or hidden here.
        engine::SceneObject* amountText = nullptr;
        engine::SceneObject* costText = nullptr;
        engine::ui::Image* image = nullptr;
        BoolVariable* connectedVariable = nullptr;
    };

    static constexpr float kColorChangeDuration = 0.1f;

    explicit PowerUpButtonBase(Parts parts) : _parts(parts) {}

    void Activated() override;
    void Deactivated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }
    // Shows the labels and sets the button for the current counts and status.
    virtual void UpdateStatusDisplay() = 0;
    // Extra subscriptions of a kind, made once the currency is known and removed with the rest.
    virtual void SubscribeMore() {}
    virtual void UnsubscribeMore() {}

    const Parts& GetParts() const { return _parts; }
    Resource_SoftCurrency* SoftCurrency() const { return _softCurrency; }
    bool Status() const { return _status; }
    int OwnedCount() const;
    static void SetShown(engine::SceneObject* object, bool shown);
    void SetInteractable(bool interactable) const;

private:
    void OnStatusChanged(bool status);
    void OnConnectedVariableChanged();

    Parts _parts;
    Resource_SoftCurrency* _softCurrency = nullptr;
    bool _status = false;
    bool _connectedVariablePreviousState = true;
    bool _subscribed = false;
    engine::tween::Tween _tweener;
};

} // namespace Kestrion::Tallyworks::UI
