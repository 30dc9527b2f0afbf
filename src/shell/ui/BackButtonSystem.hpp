#pragma once

#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"
#include "shell/ui/KestrionGameConfig_BackButton.hpp"

#include <string>
#include <string_view>
#include <vector>

class BackButtonObject;
class KestrionSystemsRegistry;
class PopupEvent;
class SimpleEvent;
class UISystem;

extern template class KestrionSystem_Configurable<KestrionGameConfig_BackButton>;

// The platform back key: each press clicks the topmost back button a player could tap
// right now, or, with none, offers to quit where the platform and the current state allow it.
class BackButtonSystem : public KestrionSystem_Configurable<KestrionGameConfig_BackButton> {
public:
    static constexpr std::string_view kName = "BackButtonSystem";

    struct Wiring {
        // Raised with the quit question; its "no" answer raises popupClose.
        PopupEvent& popupOpen;
        SimpleEvent& popupClose;
        // The quit question's title.
        std::string productName;
        // Compared with the configured quit platforms.
        std::string platformName;
    };

    // `uiSystem` may be null: Initialize then takes the UI system among its dependencies.
    BackButtonSystem(UISystem* uiSystem, Wiring wiring);

    // Makes the system available to the start-up sequence under kName; list the UI
    // system among its dependencies there.
    static void Register(KestrionSystemsRegistry& registry, Wiring wiring);

    std::string configName() const override { return "GameConfig_BackButton"; }
    // Listens to the dispatcher's back key from now on (from its first frame when there
    // is no dispatcher yet).
    void Initialize() override;

    UISystem* GetUISystem() const { return _uiSystem; }

    // Back buttons join while their screen's content is active.
    void Subscribe(BackButtonObject& button);
    void Unsubscribe(const BackButtonObject& button);
    const std::vector<BackButtonObject*>& SubscribedBackButtons() const { return subscribedBackButtons; }

    // Handles one press of the back key.
    void Check();
    // Raises the quit question.
    void AskQuit();

private:
    bool QuitAllowedNow();
    void ListenToBackKey();

    UISystem* _uiSystem;
    PopupEvent& _popupOpen;
    SimpleEvent& _popupClose;
    std::string _productName;
    std::string _platformName;
    std::vector<BackButtonObject*> subscribedBackButtons;
};
