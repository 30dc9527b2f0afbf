#pragma once

#include "engine/Routine.hpp"
#include "engine/Scheduler.hpp"
#include "shell/QueueableScreen.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class BoolVariable;
class IntVariable;
class UIStateBase;

namespace platform {
class IStoreReview;
}

namespace Kestrion::Tallyworks::UI {

class QueueablePopupsController;
class StarController;

struct RatePopupSettings {
    // Reports the stars given (the analytics bridge's app-review event).
    std::function<void(int stars)> sendAppReviewEvent;
    std::vector<StarController*> stars;
    QueueablePopupsController* queueablePopupsController = nullptr;
    // The lowest star count that goes to the store review; fewer go to the support popup.
    IntVariable* reviewPopupStars = nullptr;
    BoolVariable* wasAppReviewed = nullptr;
    UIStateBase* emptyState = nullptr;
    std::string storeLink;
    platform::IStoreReview* storeReview = nullptr;
    std::function<bool(std::string_view url)> openUrl;
};

// The rate-me question: one to five stars. Enough stars ask the store for a review (its
// page in the browser when that fails); fewer queue the support popup. The rating is
// reported either way, once per opening.
class RatePopupController : public QueueableScreen {
public:
    // Between the tap and the rating, so that the player sees the stars fill; and
    // between the end of the review and the popup closing.
    static constexpr double kRatingDelay = 0.33;

    RatePopupController(UIBehaviourSettings settings, RatePopupSettings rate);

    void ConfigureScreen(int /*powerOfTwoValue*/) override {}
    void OnOpened() override;
    void OnClosed() override;

    // The queue that shows this popup, which is made after its screens.
    void SetQueueablePopupsController(QueueablePopupsController* queue) {
        _rate.queueablePopupsController = queue;
    }
    void OnStarClicked(int index);
    void OnLaterButtonPressed() { Close(); }
    void OnAppReviewFeedback();
    const std::string& StoreLink() const { return _rate.storeLink; }
    int SelectedStarIndex() const { return _selectedStarIndex; }

private:
    void Rate();
    engine::Routine InAppReview();
    void OpenStorePage();
    void MarkReviewed();
    void Close();

    RatePopupSettings _rate;
    int _selectedStarIndex = -1;
    engine::DelayedCall _pendingRating;
    bool _rated = false;
};

} // namespace Kestrion::Tallyworks::UI
