#pragma once

#include "board/StartFromValueList.hpp"
#include "engine/Callback.hpp"
#include "shell/ui/UIBehaviour.hpp"

#include <functional>
#include <optional>
#include <vector>

class AdsSystem;
class BoolVariable;
class IntVariable;
class Resource_HardCurrency;

namespace engine {
class SceneObject;
}

namespace Kestrion::Tallyworks::Board {

class StartFromItem;
class StartFromValue_Configurable;

// The offer to start a new game from a higher block, and its screen. The board controller
// asks whether the offer applies, opens the screen and waits for OnSelectionMade; the
// screen lists the remote options, one per option view, charges the chosen one and
// reports its start power.
class StartFromController : public UIBehaviour {
public:
    struct Settings {
        // Optional: without it only the developer switch makes an ad count as ready.
        AdsSystem* adsSystem = nullptr;
        // Opens the shop over this screen, when the diamonds fall short and on its button.
        std::function<void()> openStore;
        // This screen's own state; without it the offer is never made.
        UIStateBase* startFromState = nullptr;
        // One per option the screen shows; the remote list must have at least as many.
        std::vector<StartFromItem*> items;
        engine::SceneObject* watchAdsButtonRef = nullptr;
        // One per option view, read by its price label.
        std::vector<IntVariable*> priceVariables;
        Resource_HardCurrency* hardCurrency = nullptr;
        StartFromValue_Configurable* startFromConfig = nullptr;
        IntVariable* persistentAllTimeMaxUnlockedBlock = nullptr;
        // Developer switch: a rewarded ad counts as ready.
        BoolVariable* fakeRewardedAds = nullptr;
        std::function<void()> onOpened;
        std::function<void()> onClosed;
    };

    StartFromController(UIBehaviourSettings settings, Settings startFrom);

    // Raised with the chosen start power, after the screen has closed.
    engine::Event<int> OnSelectionMade;

    // The configuration fits the screen, the screen has its state, and the all-time highest
    // block reached the required power.
    virtual bool CanBeActivated();
    virtual void Show();

    void OnOpened() override;
    void OnClosed() override;

    void SetSelectedOption(int index);
    void PurchaseOption();
    // The selected option without its price, once a rewarded ad has paid for it.
    void RewardSelectedOption();
    // Closes the screen and reports kNoStartBlock: the player goes on to a plain game.
    void Decline();
    // Opens the store; the offer opens again when the player comes back from it.
    void RedirectToStore();

    // Reported by Decline: no start block was chosen.
    static constexpr int kNoStartBlock = 0;

    // None before the screen opens, when its set-up failed, and once an option was bought.
    const std::optional<StartFromValue>& SelectedStartFromValue() const { return _selectedStartFromValue; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    // The remote list when it has options; null, after logging, otherwise.
    const StartFromValueList* Config() const;
    // The remote list when it also fits the option views; null, after logging, otherwise.
    const StartFromValueList* CheckedConfig() const;
    void SetUpOptions();
    void UpdateWatchAdsButton();
    bool RewardedAdReady() const;
    int Diamonds() const;
    // Closes the screen and reports the selected power; the selection is used up.
    void TakeSelectedOption(bool charge);
    void OnStateChangedDuringStoreVisit(UIStateBase* state, bool popup);

    // The store is a full screen: opening it drops this popup from the screen history, so
    // coming back from it would find the game screen with no board and nothing to choose.
    enum class StoreVisit { None, Opening, Open };

    Settings _startFrom;
    std::optional<StartFromValue> _selectedStartFromValue;
    StoreVisit _storeVisit = StoreVisit::None;
};

} // namespace Kestrion::Tallyworks::Board
