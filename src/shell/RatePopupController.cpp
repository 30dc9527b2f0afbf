/*
 * Turns a tap on a star into a rating and sends the player on by its height. A tap redraws the row
 * and starts a short delay; when that runs out, the rating either queues the support popup and
 * leaves for the empty state, or starts the store review routine. That routine ends by marking the
 * app as reviewed and closing the popup after the same delay. The selected index and the rated
 * flag are shared by these steps and start afresh at each opening.
 */
#include "shell/RatePopupController.hpp"

#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/StoreReview.hpp"
#include "shell/QueueablePopupsController.hpp"
#include "shell/StarController.hpp"
#include "shell/ui/UIStateBase.hpp"

#include <memory>
#include <optional>
#include <utility>

namespace Kestrion::Tallyworks::UI {

RatePopupController::RatePopupController(UIBehaviourSettings settings, RatePopupSettings rate)
    : QueueableScreen(std::move(settings)), _rate(std::move(rate)) {}

void RatePopupController::OnOpened() {
    QueueableScreen::OnOpened();
    _selectedStarIndex = -1;
    _rated = false;
    for (std::size_t i = 0; i < _rate.stars.size(); ++i) {
        _rate.stars[i]->SetUp(this, static_cast<int>(i));
        // With -1 selected, star 0 and those after it are drawn empty.
        _rate.stars[i]->Draw(_selectedStarIndex);
    }
}

void RatePopupController::OnClosed() {
    QueueableScreen::OnClosed();
    // A popup closed within the delay after a tap gives no rating.
    _pendingRating.Cancel();
}

void RatePopupController::OnStarClicked(int index) {
    // One rating per opening: once it has run, the popup is on its way out.
    if (_rated) {
        return;
    }
    _selectedStarIndex = index;
    for (StarController* star : _rate.stars) {
        star->Draw(_selectedStarIndex);
    }
    // A second tap within the delay changes the choice; only the last one is rated.
    _pendingRating.Cancel();
    _pendingRating = Invoke([this] { Rate(); }, kRatingDelay);
}

void RatePopupController::Rate() {
    _rated = true;
    // Indices start at 0: a tap on the third star gives index 2 and so 3 stars. With a threshold
    // of 4 that goes to support; without a threshold variable the limit is 0 and the review is
    // asked for.
    const int stars = _selectedStarIndex + 1;
    const int reviewStars = _rate.reviewPopupStars != nullptr ? _rate.reviewPopupStars->Value() : 0;
    if (stars < reviewStars) {
        if (_rate.queueablePopupsController != nullptr) {
            _rate.queueablePopupsController->AddScreenToQueue(ScreenType::Support, 0);
        }
        if (_rate.emptyState != nullptr) {
            _rate.emptyState->Activate();
        }
    } else {
        StartRoutine(InAppReview());
    }
    if (_rate.sendAppReviewEvent) {
        _rate.sendAppReviewEvent(stars);
    }
}

engine::Routine RatePopupController::InAppReview() {
    AppReviewLogger::Info("OpenNativeReview_Android");
    // Empty until the store answers, then true for an error. The callback shares ownership, so it
    // can still write its answer if the routine has already gone.
    auto failed = std::make_shared<std::optional<bool>>();
    const bool requested = _rate.storeReview != nullptr &&
                           _rate.storeReview->RequestReviewFlow([failed](bool error) { *failed = error; });
    if (!requested) {
        OpenStorePage();
        MarkReviewed();
        Close();
        co_return;
    }
    const engine::WaitUntil done{[failed] { return failed->has_value(); }};
    co_await done;
    // The first star reaches the optional, the second its value, which the wait above guarantees
    // is there.
    if (**failed) {
        OpenStorePage();
    } else {
        _rate.storeReview->LaunchReviewFlow();
    }
    MarkReviewed();
    Close();
}

void RatePopupController::OpenStorePage() {
    if (_rate.openUrl && !_rate.storeLink.empty()) {
        _rate.openUrl(_rate.storeLink);
    }
}

void RatePopupController::MarkReviewed() {
    if (_rate.wasAppReviewed != nullptr) {
        _rate.wasAppReviewed->SetValue(true);
    }
}

void RatePopupController::OnAppReviewFeedback() {
    MarkReviewed();
    Close();
}

void RatePopupController::Close() {
    Invoke(
        [this] {
            // The popup may have closed during the delay; activating the empty state then would
            // disturb whatever came after it.
            if (IsOpen() && _rate.emptyState != nullptr) {
                _rate.emptyState->Activate();
            }
        },
        kRatingDelay);
}

} // namespace Kestrion::Tallyworks::UI
