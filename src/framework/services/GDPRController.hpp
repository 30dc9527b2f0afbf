#pragma once

#include "engine/Trackable.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <functional>
#include <string_view>

// The first-run privacy consent: asked until accepted, the accepted flag persisted.
class GDPRController : public engine::Trackable {
public:
    static constexpr std::string_view kPopupPath = "Compliance/[ Canvas - GDPR ] [100]";
    static constexpr double kShowDelay = 0.5;

    struct Wiring {
        BoolVariable* enableGDPR = nullptr;
        BoolVariable* showGDPRFirst = nullptr;
        BoolVariable* gdprVerified = nullptr;
        SimpleEvent* gdprShowEvent = nullptr;
        SimpleEvent* onGdprAccept = nullptr;
        // Builds the popup (the shell's template at kPopupPath) into the scene.
        std::function<void()> instantiatePopup;
    };

    explicit GDPRController(Wiring wiring);
    GDPRController(const GDPRController&) = delete;
    GDPRController& operator=(const GDPRController&) = delete;
    ~GDPRController() override;

    // Returns at once; the popup is told to show in a later frame.
    void TriggerGDPR();
    void OnGDPRAccept();

private:
    static bool IsSet(const BoolVariable* flag) { return flag != nullptr && flag->Value(); }
    void ShowPopup();

    Wiring _wiring;
};
