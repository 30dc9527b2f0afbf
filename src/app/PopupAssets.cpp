/*
 * Holds the popups' shared data and connects it to the rules that use it. The constructor gives
 * the remotely configurable thresholds their defaults, then points the rate-me condition, the
 * store review and the consent controller at members of this object and at the board's and the
 * player's progress. AppReviewWiring does the same for the level-driven review service, and
 * Register passes the variables to storage. As so much of it is linked by address, the object must
 * stay where it was made.
 */
#include "app/PopupAssets.hpp"

#include "analytics/AnalyticsSubsystem.hpp"
#include "app/BoardAssets.hpp"
#include "app/ProgressAssets.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/services/ServicesSettings.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/Settings.hpp"

namespace app {
namespace {

// Rate-me is asked once the player has reached 2048, made a high combo and played ten
// minutes; four stars or more go to the store.
constexpr int kRateMeMinBlock = 11;
constexpr int kRateMeMinHighCombo = 1;
constexpr int kRateMeMinSeconds = 600;
constexpr int kReviewPopupStars = 4;
// The review ask comes at levels 5 and 10, when the bus asks for it.
const std::vector<int> kAppReviewLevels{5, 10};

} // namespace

// Members are initialised in the order of the class, not of this list. The condition and the
// consent controller take addresses of this object's own variables, and the condition also points
// into `board` and `progress`, so both must outlive it. `device` is captured by reference for
// opening links and has to live as long. With the defaults, the block threshold is the power 11,
// as 2^11 = 2048.
PopupAssets::PopupAssets(const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch,
                         const platform::Settings& settings, const platform::DeviceInfo& device,
                         platform::PostToMain postToMain, BoardAssets& board, ProgressAssets& progress)
    : rateMeMinBlockUnlocked("rate_me_min_block_unlocked", kRateMeMinBlock, remoteConfig, onFetch),
      rateMeMinHighCombo("rate_me_min_high_combo", kRateMeMinHighCombo, remoteConfig, onFetch),
      rateMeMinTimePassed("rate_me_min_time_passed", kRateMeMinSeconds, remoteConfig, onFetch),
      reviewPopupStars("review_popup_stars", kReviewPopupStars, remoteConfig, onFetch),
      showRateMe({.wasAppReviewed = &wasAppReviewed,
                  .currentMaxValueInGrid = &board.currentMaxValue,
                  .currentHighComboCount = &progress.stats.highCombosCount,
                  .currentGameTimePassed = &progress.rateMeTimePassed,
                  .rateMeMinBlockUnlocked = &rateMeMinBlockUnlocked,
                  .rateMeMinHighCombo = &rateMeMinHighCombo,
                  .rateMeTMinTimePassed = &rateMeMinTimePassed,
                  .onValueChanged = {}}),
      storePageUrl(settings.GetString(kStorePageUrl)),
      feedbackCollectorUrl(settings.GetString(kFeedbackCollectorUrl)),
      storeReview(
          settings.GetString(kStoreReviewUrl),
          [&device](std::string_view url) { return device.OpenUrl(url); }, std::move(postToMain)),
      appReviewLevels("app_review_levels", kAppReviewLevels, remoteConfig, onFetch),
      consent(GDPRController::Wiring{.enableGDPR = &enableGDPR,
                                     .showGDPRFirst = &showGDPRFirst,
                                     .gdprVerified = &gdprVerified,
                                     .gdprShowEvent = &gdprShow,
                                     .onGdprAccept = &onGdprAccept,
                                     .instantiatePopup = {}}),
      webPagesUrl(settings.GetString(ServicesSettings::kWebPagesUrl)) {}

// The result points into this object and at `currentLevel`, and its openUrl holds `device` by
// reference, so all three must outlive the service that takes it. The stars event and the
// threshold are the same ones the review popup is given, which is how a rating given there reaches
// the service.
AppReviewSystem::Wiring PopupAssets::AppReviewWiring(const platform::DeviceInfo& device,
                                                     IntVariable& currentLevel) {
    return {.wasAppReviewed = &wasAppReviewed,
            .starsSelectedEvent = &appReviewStars,
            .reviewPopupStars = &reviewPopupStars,
            .reviewPopupShown = &reviewPopupShown,
            .reviewAskState = &appReviewPopup,
            .feedbackState = &supportPopup,
            .levels = &appReviewLevels,
            .currentLevel = &currentLevel,
            .willShow = nullptr,
            .storeReview = &storeReview,
            .openUrl = [&device](std::string_view url) { return device.OpenUrl(url); },
            .storePageUrl = storePageUrl,
            .sendAppReviewEvent = &SendAppReviewEvent};
}

// Static, so that it can be passed as a plain function without tying the receiver to this object.
// With no bus running the rating is simply not reported.
void PopupAssets::SendAppReviewEvent(int stars) {
    if (Kestrion::Packages::Subsystem::Facade* bus = Kestrion::Packages::Subsystem::Facade::Instance()) {
        bus->Execute(Kestrion::Packages::Subsystem::Analytics::AnalyticsCommands::SendAppReviewEvent,
                     Kestrion::Packages::Subsystem::Analytics::SendAppReviewEventParameters{stars});
    }
}

void PopupAssets::Register(PersistedVariables& variables) {
    // Generic because the list mixes plain and configurable variables of several types. Each is
    // enabled before storage learns of it. Storage takes it by reference, so this object has to
    // outlive the storage.
    const auto add = [&variables](auto& variable) {
        variable.OnEnable();
        variables.Add(variable);
    };
    // The list is kept by hand: a new variable that should be saved has to be added here as well
    // as to the class. The popup states and the events carry nothing to save and stay out.
    add(wasAppReviewed);
    add(rateMeMinBlockUnlocked);
    add(rateMeMinHighCombo);
    add(rateMeMinTimePassed);
    add(reviewPopupStars);
    add(appReviewLevels);
    add(reviewPopupShown);
    add(enableGDPR);
    add(showGDPRFirst);
    add(gdprVerified);
}

} // namespace app
