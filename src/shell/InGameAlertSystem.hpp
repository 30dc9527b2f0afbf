#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/systems/KestrionSystem.hpp"
#include "platform/DateTime.hpp"

#include <functional>
#include <string>
#include <string_view>

class InGameAlertPopup;
class IntVariable;
class KestrionSystemsRegistry;
class LanguageVariable;
class InGameAlertSystemDataVariable;

namespace platform {
class IPreferenceStore;
}

// What the alert is told of the game: the request to show it, the player's language
// and level.
struct GameConfig_InGameAlert {
    SimpleEvent* triggerPopup = nullptr;
    LanguageVariable* languageVariable = nullptr;
    IntVariable* levelVariable = nullptr;
};

// Shows one remote-configured message popup, in the player's language, at most once per
// configured number of hours and from a configured level on. Whether it is due is decided
// once, at the start: a trigger stores its time for the next start of the app.
class InGameAlertSystem : public KestrionSystem {
public:
    static constexpr std::string_view kSystemName = "InGameAlertSystem";
    static constexpr const char* LastTimeMessageShown = "InGameAlertSystem_LastTimeMessageShown";

    struct Wiring {
        GameConfig_InGameAlert config;
        InGameAlertSystemDataVariable* data = nullptr;
        // The plain preference store the last time is kept in.
        platform::IPreferenceStore* preferences = nullptr;
        // Makes the popup from its template, kept across scenes.
        std::function<InGameAlertPopup*()> popupTemplate;
        // Skips the level and time rules.
        bool alwaysShow = false;
    };

    explicit InGameAlertSystem(Wiring wiring, std::string name = std::string(kSystemName));
    ~InGameAlertSystem() override;

    static void Register(KestrionSystemsRegistry& registry, Wiring wiring);

    void Initialize() override;
    void TriggerPopup();
    bool ShouldShowMessage() const;
    void SaveMessageShow();

    // Null until a due alert has made it.
    InGameAlertPopup* Popup() const { return _popup; }

private:
    Wiring _wiring;
    InGameAlertPopup* _popup = nullptr;
    bool _followsTrigger = false;
};
