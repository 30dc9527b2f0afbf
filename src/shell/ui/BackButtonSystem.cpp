/*
 * Turns a press of the back key into a single action: the topmost button that can be pressed gets
 * it, and only when there is none may a quit question open. Buttons join and leave a shared list,
 * which Check filters and sorts afresh at each press. Check runs through the dispatcher, so the
 * key does nothing here until Initialize has hooked it up.
 */
#include "shell/ui/BackButtonSystem.hpp"

#include "engine/Engine.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/events/PopupEvent.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/systems/KestrionSystem_Configurable.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "shell/ui/BackButtonObject.hpp"
#include "shell/ui/UISystem.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

template class KestrionSystem_Configurable<KestrionGameConfig_BackButton>;

BackButtonSystem::BackButtonSystem(UISystem* uiSystem, Wiring wiring)
    : KestrionSystem_Configurable(std::string(kName)), _uiSystem(uiSystem), _popupOpen(wiring.popupOpen),
      _popupClose(wiring.popupClose), _productName(std::move(wiring.productName)),
      _platformName(std::move(wiring.platformName)) {}

void BackButtonSystem::Register(KestrionSystemsRegistry& registry, Wiring wiring) {
    // The lambda holds its own copy of the wiring, so the factory can run after this call has
    // returned.
    registry.RegisterSystem(std::string(kName), [wiring](const std::string&) {
        return std::make_unique<BackButtonSystem>(nullptr, wiring);
    });
}

void BackButtonSystem::Initialize() {
    KestrionSystem_Configurable::Initialize();
    // A UI system given to the constructor wins; the registered factory passes null, so there it
    // comes from the dependencies.
    for (const DependentSystem& dependency : dependencies()) {
        if (auto* ui = dynamic_cast<UISystem*>(dependency.system); ui != nullptr && _uiSystem == nullptr) {
            _uiSystem = ui;
        }
    }
    ListenToBackKey();
    MarkInitialized();
}

void BackButtonSystem::ListenToBackKey() {
    if (Dispatcher* dispatcher = Dispatcher::Instance()) {
        dispatcher->SetOnBackPressed(engine::Bind<&BackButtonSystem::Check>(this));
        return;
    }
    // The dispatcher may appear only after this system is gone; the expired life token then keeps
    // the callback from touching it.
    Dispatcher::RunOnMainWhenAvailable([this, life = LifeToken()] {
        if (!life.expired()) {
            Dispatcher::Instance()->SetOnBackPressed(engine::Bind<&BackButtonSystem::Check>(this));
        }
    });
}

void BackButtonSystem::Subscribe(BackButtonObject& button) {
    // A button is held once however often it subscribes, so one Unsubscribe is enough to remove
    // it.
    if (std::ranges::find(subscribedBackButtons, &button) == subscribedBackButtons.end()) {
        subscribedBackButtons.push_back(&button);
    }
}

void BackButtonSystem::Unsubscribe(const BackButtonObject& button) {
    std::erase(subscribedBackButtons, &button);
}

void BackButtonSystem::Check() {
    // Sorting a copy leaves the subscription order intact, and that order breaks ties: with
    // sorting orders 5, 10, 10 the second button is pressed.
    std::vector<BackButtonObject*> candidates;
    std::ranges::copy_if(subscribedBackButtons, std::back_inserter(candidates),
                         [](BackButtonObject* button) { return button->CanBePressed(); });
    // Several screens can be up at once: the one drawn on top answers.
    std::ranges::stable_sort(candidates, std::greater{},
                             [](BackButtonObject* button) { return button->SortingOrder(); });
    if (!candidates.empty()) {
        candidates.front()->Press();
        return;
    }
    if (QuitAllowedNow()) {
        AskQuit();
    }
}

bool BackButtonSystem::QuitAllowedNow() {
    const KestrionGameConfig_BackButton* settings = config();
    if (settings == nullptr || !settings->allowQuit(_platformName)) {
        return false;
    }
    // An empty state list allows quitting from any state, even with a popup open or no UI system.
    if (settings->allowApplicationQuitForStates.Empty()) {
        return true;
    }
    return _uiSystem != nullptr &&
           settings->allowApplicationQuitForStates.Contains(_uiSystem->CurrentState()) &&
           _uiSystem->GetLastPopup() == _uiSystem->EmptyPopup();
}

void BackButtonSystem::AskQuit() {
    std::vector<GenericPopupButton> buttons;
    buttons.emplace_back(
        "sys_generic_yes",
        [] {
            UILogger::Info("QUITTING!");
            if (engine::Engine* running = engine::Engine::Current()) {
                running->RequestQuit();
            }
        },
        GenericButtonColor::Blue);
    buttons.emplace_back(
        "sys_generic_no", [this] { _popupClose.Invoke(); }, GenericButtonColor::Green);
    _popupOpen.Invoke(_productName, "sys_quit_game", std::move(buttons));
}
