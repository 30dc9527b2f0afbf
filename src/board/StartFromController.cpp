/*
 * Runs the start-from offer from the eligibility check to the reported choice. Opening the screen
 * fills the option views from the remote list and preselects the first; clicks then replace the
 * selection, which a purchase, a rewarded ad or a refusal uses up. These endings go back in the UI
 * first and raise OnSelectionMade last. When the balance is too low the store opens instead, and a
 * small state machine listening to UI state changes brings the offer back afterwards.
 */
#include "board/StartFromController.hpp"

#include "ads/AdsSystem.hpp"
#include "board/StartFromItem.hpp"
#include "board/StartFromValue_Configurable.hpp"
#include "engine/SceneObject.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/UIStateBase.hpp"
#include "shell/ui/UISystem.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace Kestrion::Tallyworks::Board {
namespace {

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Ads::AdsEvents;

// Both screen callbacks are optional, and calling an empty std::function would throw.
void Fire(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

} // namespace

StartFromController::StartFromController(UIBehaviourSettings settings, Settings startFrom)
    : UIBehaviour(std::move(settings)), _startFrom(std::move(startFrom)) {}

// The pointer leads into the config variable's own value, so callers use it at once and copy what
// they want to keep, as SetSelectedOption does.
const StartFromValueList* StartFromController::Config() const {
    const auto* config = _startFrom.startFromConfig;
    if (config == nullptr || !config->Value().has_value() || config->Value()->Items.empty()) {
        CoreLogger::Error("Invalid start from config!");
        return nullptr;
    }
    return &*config->Value();
}

const StartFromValueList* StartFromController::CheckedConfig() const {
    const StartFromValueList* config = Config();
    if (config == nullptr) {
        return nullptr;
    }
    // SetUpOptions walks the views and indexes the options and price variables with the same i, so
    // this check and the next keep it in bounds. With three views, two options fail, while five
    // pass and the last two are not shown.
    if (config->Items.size() < _startFrom.items.size()) {
        CoreLogger::Error("The config should contain at least " + std::to_string(_startFrom.items.size()) +
                          " elements");
        return nullptr;
    }
    if (_startFrom.items.size() != _startFrom.priceVariables.size()) {
        CoreLogger::Error("Both lists should have the same number of elements");
        return nullptr;
    }
    return config;
}

bool StartFromController::CanBeActivated() {
    const StartFromValueList* config = CheckedConfig();
    if (config == nullptr) {
        return false;
    }
    // Without its state the screen could never open, and the new game would wait for it forever.
    if (_startFrom.startFromState == nullptr) {
        CoreLogger::Error("Start from screen state not assigned!");
        return false;
    }
    // The required power itself is enough: with 10 required, a best block of 9 gets no offer and
    // 10 does. Without the variable there is no offer.
    return _startFrom.persistentAllTimeMaxUnlockedBlock != nullptr &&
           _startFrom.persistentAllTimeMaxUnlockedBlock->Value() >= config->RequiredAllTimeMaxBlockUnlocked;
}

void StartFromController::Show() {
    if (_startFrom.startFromState != nullptr) {
        _startFrom.startFromState->Activate();
    }
}

void StartFromController::OnOpened() {
    UIBehaviour::OnOpened();
    SetUpOptions();
    UpdateWatchAdsButton();
    // The ad state was read just now, so only loads from here on matter. A plain subscription
    // rather than one replaying the last load: a replay would use a one-time subscription up
    // at once whenever an ad had loaded earlier, and an ad loading while the screen is open
    // would then never show its button.
    if (Facade* bus = Facade::Instance()) {
        bus->AddSubscriber(AdsEvents::RewardedLoad,
                           engine::Bind<&StartFromController::UpdateWatchAdsButton>(this), this);
    }
    Fire(_startFrom.onOpened);
}

void StartFromController::OnClosed() {
    UIBehaviour::OnClosed();
    // The subscription is removed by the same owner pointer it was added with, so a later opening
    // does not add a second one and a closed screen no longer reacts to ad loads.
    if (Facade* bus = Facade::Instance()) {
        bus->RemoveSubscribers(AdsEvents::RewardedLoad, this);
    }
    Fire(_startFrom.onClosed);
}

void StartFromController::SetUpOptions() {
    // An option of an earlier opening must not stay buyable when this one's options fail.
    _selectedStartFromValue.reset();
    const StartFromValueList* config = CheckedConfig();
    if (config == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < _startFrom.items.size(); ++i) {
        const StartFromValue& option = config->Items[i];
        if (_startFrom.items[i] != nullptr) {
            _startFrom.items[i]->Init(this, option.StartPowerOfTwo, option.Price, static_cast<int>(i));
        }
        if (_startFrom.priceVariables[i] != nullptr) {
            _startFrom.priceVariables[i]->SetValue(option.Price);
        }
    }
    // Must follow the loop: a view compares the selected index with the one Init gave it, so
    // selecting earlier would leave the first frame unlit. Index 0 exists because Config refuses
    // an empty list.
    SetSelectedOption(0);
}

void StartFromController::SetSelectedOption(int index) {
    const StartFromValueList* config = Config();
    if (config == nullptr) {
        return;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= config->Items.size()) {
        CoreLogger::Error("Invalid start from index");
        return;
    }
    // A copy, so what is charged and reported later is the option as it was when selected. Each
    // view is then told the index, which lights one frame and clears the previous one.
    _selectedStartFromValue = config->Items[static_cast<std::size_t>(index)];
    for (StartFromItem* item : _startFrom.items) {
        if (item != nullptr) {
            item->UpdateGraphics(index);
        }
    }
}

void StartFromController::PurchaseOption() {
    if (!_selectedStartFromValue) {
        return;
    }
    // Falling short leaves the selection in place and charges nothing: a price of 50 with 30
    // diamonds leads to the store. A free option passes even with a balance of 0.
    if (Diamonds() < _selectedStartFromValue->Price) {
        RedirectToStore();
        return;
    }
    TakeSelectedOption(true);
}

void StartFromController::RewardSelectedOption() {
    if (_selectedStartFromValue) {
        TakeSelectedOption(false);
    }
}

// Expects a selection, which both callers check before calling.
void StartFromController::TakeSelectedOption(bool charge) {
    // Taken, not copied: a second press before the screen has gone must not charge again.
    const StartFromValue chosen = *std::exchange(_selectedStartFromValue, std::nullopt);
    // PurchaseOption has already compared the balance with the price, and a missing currency
    // counts as 0 there, so a positive price gets here only with hardCurrency set. A balance of
    // 120 and a price of 50 leave 70.
    if (charge && chosen.Price > 0) {
        // A plain write: the start-from purchase sends no resource report.
        _startFrom.hardCurrency->SetValue(Diamonds() - chosen.Price);
    }
    if (GetUISystem() != nullptr) {
        GetUISystem()->OnBack();
    }
    OnSelectionMade.Invoke(chosen.StartPowerOfTwo);
}

// Does nothing once the screen is closed, so a late press cannot report kNoStartBlock after an
// option was already taken.
void StartFromController::Decline() {
    if (!IsOpen()) {
        return;
    }
    _selectedStartFromValue.reset();
    if (GetUISystem() != nullptr) {
        GetUISystem()->OnBack();
    }
    OnSelectionMade.Invoke(kNoStartBlock);
}

void StartFromController::RedirectToStore() {
    if (!_startFrom.openStore) {
        return;
    }
    UISystem* ui = GetUISystem();
    // Listens once per visit: a second press during a visit opens the store again without adding
    // another handler. The state is set before openStore runs, so a change raised inside that call
    // is already counted as the store opening.
    if (ui != nullptr && _storeVisit == StoreVisit::None) {
        _storeVisit = StoreVisit::Opening;
        ui->onStateChanged().Add(engine::Bind<&StartFromController::OnStateChangedDuringStoreVisit>(this));
    }
    _startFrom.openStore();
}

// A usual visit takes two changes: the store appears (Opening to Open), then the player leaves it
// (Open to None) and the offer is shown again. If the first change is this screen's own state, the
// visit ends there with nothing to reopen.
void StartFromController::OnStateChangedDuringStoreVisit(UIStateBase* state, bool /*popup*/) {
    if (_storeVisit == StoreVisit::Opening) {
        // The first change is the store itself opening.
        _storeVisit = state == _startFrom.startFromState ? StoreVisit::None : StoreVisit::Open;
    } else {
        // Cleared before Show, whose own activation may raise another change while this handler is
        // running. That nested call sees this screen's state and does not call Show again.
        _storeVisit = StoreVisit::None;
        if (!IsOpen() && state != _startFrom.startFromState) {
            Show();
        }
    }
    if (_storeVisit == StoreVisit::None) {
        if (UISystem* ui = GetUISystem()) {
            ui->onStateChanged().Remove(
                engine::Bind<&StartFromController::OnStateChangedDuringStoreVisit>(this));
        }
    }
}

void StartFromController::UpdateWatchAdsButton() {
    if (_startFrom.watchAdsButtonRef != nullptr) {
        _startFrom.watchAdsButtonRef->SetActive(RewardedAdReady());
    }
}

bool StartFromController::RewardedAdReady() const {
    // The developer switch is read first and is enough by itself, even with no ads system.
    return (_startFrom.fakeRewardedAds != nullptr && _startFrom.fakeRewardedAds->Value()) ||
           (_startFrom.adsSystem != nullptr && _startFrom.adsSystem->rewardedAds().IsReady());
}

int StartFromController::Diamonds() const {
    return _startFrom.hardCurrency != nullptr ? _startFrom.hardCurrency->Balance() : 0;
}

} // namespace Kestrion::Tallyworks::Board
