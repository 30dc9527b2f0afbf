#pragma once

#include "engine/Routine.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/systems/ISubsystemCreatorGeneric.hpp"
#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class BoolVariable;
class IntArrayVariable;
class IntEvent;
class IntVariable;
class KestrionSystemsRegistry;
class SimpleEvent;
class UIStateBase;

namespace platform {
class IStoreReview;
}

// The review ask's designer settings, from "GameConfig_AppReview".
struct KestrionGameConfig_AppReview {
    // Seconds from the decision to the ask popup.
    float delay = 0.0f;
    // Close by going back instead of clearing every popup.
    bool useBack = false;
    std::string storeLink_android;
};
TALLYWORKS_JSON_RECORD_DECLARE(KestrionGameConfig_AppReview)

extern template class KestrionSystem_Configurable<KestrionGameConfig_AppReview>;

// Asks for a review at the player levels designers list, once per level and never after
// a review: its ask popup takes the stars, enough of them go to the store review (its
// page when that fails), fewer to the feedback popup.
class AppReviewSystem : public KestrionSystem_Configurable<KestrionGameConfig_AppReview>,
                        public ISubsystemCreatorGeneric {
public:
    static constexpr std::string_view kSystemName = "AppReviewSystem";

    struct Wiring {
        BoolVariable* wasAppReviewed = nullptr;
        IntEvent* starsSelectedEvent = nullptr;
        IntVariable* reviewPopupStars = nullptr;
        // Persisted: the levels already asked at.
        IntArrayVariable* reviewPopupShown = nullptr;
        UIStateBase* reviewAskState = nullptr;
        UIStateBase* feedbackState = nullptr;
        // The levels to ask at (remote), and the player's.
        IntArrayVariable* levels = nullptr;
        IntVariable* currentLevel = nullptr;
        // Optional: raised when an ask starts.
        SimpleEvent* willShow = nullptr;
        platform::IStoreReview* storeReview = nullptr;
        std::function<bool(std::string_view url)> openUrl;
        // The store page when the settings name none.
        std::string storePageUrl;
        std::function<void(int stars)> sendAppReviewEvent;
    };

    AppReviewSystem(Wiring wiring, std::string name = std::string(kSystemName));
    ~AppReviewSystem() override;

    static void Register(KestrionSystemsRegistry& registry, Wiring wiring);
    std::string configName() const override { return "GameConfig_AppReview"; }

    void Initialize() override;
    void Reset() override;
    std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> CreateSubsystem() override;

    void AskForReview();
    void AskForReviewForced();
    // A whole ask: returns once the flow that the ask started (if any) has closed.
    engine::Routine AskForReviewAndWait();
    void SetAppAsReviewed();
    void OnAppReviewFeedback();
    void Close();
    bool InAppReviewFlow() const { return _inAppReviewFlow; }

private:
    void OnAppReviewStars(int stars);
    void ShowAskPopup();
    engine::Routine StoreReview();
    void OpenStorePage();

    Wiring _wiring;
    UIStateBase* _preReviewState = nullptr;
    bool _inAppReviewFlow = false;
    bool _subscribed = false;
};
