/*
 * Runs the consent step. A trigger does nothing once consent is recorded, records it without
 * asking when the consent switch is off, and otherwise builds the popup and schedules the show
 * event. Acceptance comes back through its own event, whose handler sets the flag that later
 * triggers check first. A flag that is not wired reads as false.
 */
#include "framework/services/GDPRController.hpp"

#include "engine/Engine.hpp"
#include "framework/logging/LogChannel.hpp"

GDPRController::GDPRController(Wiring wiring) : _wiring(std::move(wiring)) {
    if (_wiring.onGdprAccept != nullptr) {
        _wiring.onGdprAccept->Subscribe(engine::Bind<&GDPRController::OnGDPRAccept>(this));
    }
}

GDPRController::~GDPRController() {
    if (_wiring.onGdprAccept != nullptr) {
        _wiring.onGdprAccept->Unsubscribe(engine::Bind<&GDPRController::OnGDPRAccept>(this));
    }
}

void GDPRController::TriggerGDPR() {
    if (IsSet(_wiring.gdprVerified)) {
        return;
    }
    if (!IsSet(_wiring.enableGDPR)) {
        OnGDPRAccept();
        return;
    }
    if (_wiring.instantiatePopup) {
        _wiring.instantiatePopup();
    }
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr) {
        CoreLogger::Warn("no running engine: the consent popup is not shown", {"GDPRController"});
        return;
    }
    // The advertising-identifier permission request that would come first here has no
    // counterpart on this platform.
    const double delay = IsSet(_wiring.showGDPRFirst) ? 0.0 : kShowDelay;
    // Unscaled time lets the popup appear even while the game's time scale is zero, and the life
    // token ties the pending call to this object.
    running->GetScheduler().CallLater(
        delay, [this] { ShowPopup(); }, engine::TimeMode::Unscaled, LifeToken());
}

void GDPRController::ShowPopup() {
    if (_wiring.gdprShowEvent != nullptr) {
        _wiring.gdprShowEvent->Invoke();
    }
}

void GDPRController::OnGDPRAccept() {
    if (_wiring.gdprVerified != nullptr) {
        _wiring.gdprVerified->SetValue(true);
    }
}
