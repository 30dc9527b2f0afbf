/*
 * Decides whether to ask for a review at the player's level, shows the ask popup and sends the
 * answer on to the store or to the feedback popup. AskForReview makes the decision and schedules
 * ShowAskPopup; the stars then arrive through the event that Initialize subscribes to, and
 * OnAppReviewStars picks the way. AskForReview sets _inAppReviewFlow once it decides to ask, Close
 * or the feedback branch clears it, and AskForReviewAndWait waits on it.
 */
#include "shell/AppReviewSystem.hpp"

#include "engine/Engine.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/serializers/JsonRecord.hpp"
#include "framework/systems/KestrionSystem_Configurable.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/StoreReview.hpp"
#include "shell/AppReviewSubsystem.hpp"
#include "shell/ui/UIStateBase.hpp"
#include "shell/ui/UISystem.hpp"

#include <algorithm>
#include <optional>

template class KestrionSystem_Configurable<KestrionGameConfig_AppReview>;

AppReviewSystem::AppReviewSystem(Wiring wiring, std::string name)
    : KestrionSystem_Configurable(std::move(name)), _wiring(std::move(wiring)) {}

AppReviewSystem::~AppReviewSystem() {
    Reset();
}

void AppReviewSystem::Register(KestrionSystemsRegistry& registry, Wiring wiring) {
    registry.RegisterSystem(std::string(kSystemName), [wiring](const std::string& name) {
        return std::make_unique<AppReviewSystem>(wiring, name);
    });
}

void AppReviewSystem::Initialize() {
    KestrionSystem::Initialize();
    MarkInitialized();
    if (_wiring.starsSelectedEvent != nullptr && !_subscribed) {
        _wiring.starsSelectedEvent->Subscribe(engine::Bind<&AppReviewSystem::OnAppReviewStars>(this));
        _subscribed = true;
    }
}

// Also called by the destructor, possibly after an earlier reset, so _subscribed keeps the event
// from being unsubscribed twice. Clearing it lets a later Initialize subscribe again.
void AppReviewSystem::Reset() {
    if (_subscribed) {
        _wiring.starsSelectedEvent->Unsubscribe(engine::Bind<&AppReviewSystem::OnAppReviewStars>(this));
        _subscribed = false;
    }
    if (engine::Engine* running = engine::Engine::Current()) {
        running->GetScheduler().StopAll(this);
    }
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> AppReviewSystem::CreateSubsystem() {
    return std::make_unique<AppReviewSubsystem>(*this);
}

void AppReviewSystem::AskForReview() {
    // Cleared first, so that a call which returns early below leaves AskForReviewAndWait nothing
    // to wait for.
    _inAppReviewFlow = false;
    if (_wiring.levels == nullptr || _wiring.currentLevel == nullptr || _wiring.reviewPopupShown == nullptr) {
        return;
    }
    const int level = _wiring.currentLevel->Value();
    const std::vector<int> levels = _wiring.levels->Value();
    std::vector<int> shown = _wiring.reviewPopupShown->Value();
    const bool reviewed = _wiring.wasAppReviewed != nullptr && _wiring.wasAppReviewed->Value();
    if (std::ranges::find(levels, level) == levels.end() || reviewed ||
        std::ranges::find(shown, level) != shown.end()) {
        return;
    }
    // The level is recorded at the decision, before the popup is shown, so an ask cut off during
    // the delay still uses up this level.
    shown.push_back(level);
    _wiring.reviewPopupShown->SetValue(shown);
    if (_wiring.willShow != nullptr) {
        _wiring.willShow->Invoke();
    }
    // Raised before the delay, or a waiter would see the flow as closed while the popup is still
    // to come.
    _inAppReviewFlow = true;
    const KestrionGameConfig_AppReview* settings = config();
    const double delay = settings != nullptr ? settings->delay : 0.0;
    if (engine::Engine* running = engine::Engine::Current()) {
        running->GetScheduler().CallLater(
            delay, [this] { ShowAskPopup(); }, engine::TimeMode::Scaled, LifeToken());
    }
}

// Skips the level, past-ask and reviewed checks as well as the delay, records nothing and leaves
// _inAppReviewFlow as it is.
void AppReviewSystem::AskForReviewForced() {
    ShowAskPopup();
}

engine::Routine AppReviewSystem::AskForReviewAndWait() {
    AskForReview();
    const engine::WaitUntil closed{[this] { return !_inAppReviewFlow; }};
    co_await closed;
}

void AppReviewSystem::ShowAskPopup() {
    if (_wiring.reviewAskState == nullptr) {
        return;
    }
    if (UISystem* system = _wiring.reviewAskState->System()) {
        // Read before Activate, while the current state is still the one under the ask.
        _preReviewState = system->CurrentState();
    }
    _wiring.reviewAskState->Activate();
}

void AppReviewSystem::OnAppReviewStars(int stars) {
    const int reviewStars = _wiring.reviewPopupStars != nullptr ? _wiring.reviewPopupStars->Value() : 0;
    // With a threshold of 4, 3 stars go to feedback and 4 to the store. An unwired threshold is 0,
    // so no rating from 0 up goes to feedback.
    if (reviewStars > stars) {
        if (_wiring.feedbackState != nullptr) {
            _wiring.feedbackState->Activate();
            if (UISystem* system = _wiring.feedbackState->System()) {
                // Back from the feedback popup returns to what was under the ask.
                system->RemoveLastPopupState();
            }
        }
        // The ask is over: whoever waits for it goes on while the player writes.
        _inAppReviewFlow = false;
    } else if (engine::Engine* running = engine::Engine::Current()) {
        // Owned by the service, so that a reset stops it.
        running->GetScheduler().Start(StoreReview(), this);
    }
    if (_wiring.sendAppReviewEvent) {
        _wiring.sendAppReviewEvent(stars);
    }
}

engine::Routine AppReviewSystem::StoreReview() {
    // Shared with the callback, so its target stays valid even if this routine is stopped before
    // the answer comes. The optional tells no answer yet from an answer of false.
    auto failed = std::make_shared<std::optional<bool>>();
    const bool requested = _wiring.storeReview != nullptr &&
                           _wiring.storeReview->RequestReviewFlow([failed](bool error) { *failed = error; });
    if (requested) {
        const engine::WaitUntil done{[failed] { return failed->has_value(); }};
        co_await done;
    }
    // Without a request there may be no answer to read, so requested is tested before the optional
    // is dereferenced.
    if (!requested || **failed) {
        OpenStorePage();
    } else {
        _wiring.storeReview->LaunchReviewFlow();
    }
    SetAppAsReviewed();
    Close();
}

void AppReviewSystem::OpenStorePage() {
    const KestrionGameConfig_AppReview* settings = config();
    const std::string& link = settings != nullptr && !settings->storeLink_android.empty()
                                  ? settings->storeLink_android
                                  : _wiring.storePageUrl;
    if (!link.empty() && _wiring.openUrl) {
        _wiring.openUrl(link);
    }
}

void AppReviewSystem::SetAppAsReviewed() {
    if (_wiring.wasAppReviewed != nullptr) {
        _wiring.wasAppReviewed->SetValue(true);
    }
}

void AppReviewSystem::OnAppReviewFeedback() {
    SetAppAsReviewed();
    Close();
}

void AppReviewSystem::Close() {
    UISystem* system = _preReviewState != nullptr ? _preReviewState->System() : nullptr;
    if (system == nullptr && _wiring.reviewAskState != nullptr) {
        system = _wiring.reviewAskState->System();
    }
    if (system != nullptr) {
        const KestrionGameConfig_AppReview* settings = config();
        if (settings != nullptr && settings->useBack) {
            system->OnBack();
        } else {
            system->ClearAllPopups();
        }
    }
    // Cleared even when no UI system was found, or AskForReviewAndWait would go on waiting.
    _inAppReviewFlow = false;
}

TALLYWORKS_JSON_RECORD_DEFINE(KestrionGameConfig_AppReview, delay, useBack, storeLink_android)
