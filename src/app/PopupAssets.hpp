#pragma once

#include "framework/events/EventAsset.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/services/GDPRController.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/PostToMain.hpp"
#include "platform/StoreReview.hpp"
#include "shell/AppReviewSystem.hpp"
#include "shell/conditions/ShowRateMeCondition.hpp"
#include "shell/ui/UIStatePopup.hpp"

#include <array>
#include <string>

class PersistedVariables;

namespace platform {
class DeviceInfo;
class IRemoteConfigService;
class Settings;
} // namespace platform

namespace app {

struct BoardAssets;
class ProgressAssets;

// The data assets of the popups that a move may raise beside the unlock and the level-up
// (a spawn value added or removed, the rate-me question and the support form, ads being
// back) and of the consent asked on the main menu. Made by the composition root, so they
// outlive every scene.
class PopupAssets {
public:
    // Where the store's page, the store's review page and the feedback collector live.
    static constexpr const char* kStorePageUrl = "store.page_url";
    static constexpr const char* kStoreReviewUrl = "store.review_url";
    static constexpr const char* kFeedbackCollectorUrl = "services.feedback_collector_url";

    PopupAssets(const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch,
                const platform::Settings& settings, const platform::DeviceInfo& device,
                platform::PostToMain postToMain, BoardAssets& board, ProgressAssets& progress);
    PopupAssets(const PopupAssets&) = delete;
    PopupAssets& operator=(const PopupAssets&) = delete;

    // Enables every variable and hands them to storage; before the storage system is made.
    void Register(PersistedVariables& variables);
    // The review ask's service, wired to these assets.
    AppReviewSystem::Wiring AppReviewWiring(const platform::DeviceInfo& device, IntVariable& currentLevel);
    // Reports a rating through the analytics bridge's app-review event.
    static void SendAppReviewEvent(int stars);

    std::array<UIStateBase*, 6> States() {
        return {&blockAddedPopup, &blockRemovedPopup, &rateMePopup,
                &supportPopup,    &adsAreBackPopup,   &appReviewPopup};
    }

    UIStatePopup blockAddedPopup{"BlockAddedPopup", nullptr};
    UIStatePopup blockRemovedPopup{"BlockRemovedPopup", nullptr};
    UIStatePopup rateMePopup{"RateMePopup", nullptr};
    UIStatePopup supportPopup{"SupportPopup", nullptr};
    UIStatePopup adsAreBackPopup{"AdsAreBackPopup", nullptr};
    // Raised by the ads rules when a timed ad-free spell has run out.
    SimpleEvent triggerAdsAreBackPopup;

    // Rate-me: once reviewed (or sent to the store), never asked again.
    BoolVariable wasAppReviewed{"PlayerData_WasAppReviewed", false};
    IntVariable_Configurable rateMeMinBlockUnlocked;
    IntVariable_Configurable rateMeMinHighCombo;
    IntVariable_Configurable rateMeMinTimePassed;
    IntVariable_Configurable reviewPopupStars;
    Kestrion::Tallyworks::Conditions::ShowRateMeCondition showRateMe;
    std::string storePageUrl;
    std::string feedbackCollectorUrl;
    platform::DesktopStoreReview storeReview;

    // The level-driven review ask: its popup, the stars given there, the levels it asks at
    // and those it has asked at.
    UIStatePopup appReviewPopup{"AppReviewPopup", nullptr};
    IntEvent appReviewStars;
    IntArrayVariable_Configurable appReviewLevels;
    IntArrayVariable reviewPopupShown{"PlayerData_ReviewPopupShown", {}};

    // Consent: on, shown first (there is no advertising-identifier question before it on
    // a desktop), and the saved record that it was given.
    BoolVariable enableGDPR{"EnableGDPR", true};
    BoolVariable showGDPRFirst{"ShowGDPRFirst", true};
    BoolVariable gdprVerified{"PlayerData_GDPRVerified", false};
    SimpleEvent gdprShow;
    SimpleEvent onGdprAccept;
    // The popup is part of the main scene, so there is nothing to instantiate.
    GDPRController consent;
    // The maker's site, home of the terms and the privacy pages.
    std::string webPagesUrl;
};

} // namespace app
