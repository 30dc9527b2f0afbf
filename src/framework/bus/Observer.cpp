/*
 * Keeps the active list fixed while a notification walks it: additions wait in _toAdd and removals
 * set a flag, until NotifyAll applies both at depth zero.
 */
#include "framework/bus/Observer.hpp"

#include <algorithm>

namespace Kestrion::Packages::Subsystem {

void ObserverBase::AddSubscriber(std::unique_ptr<SubscriberBase> subscriber, bool singleUse) {
    subscriber->_singleUse = singleUse;
    _toAdd.push_back(std::move(subscriber));
}

// Holders without an object compare equal, so passing one removes every holderless subscription.
void ObserverBase::RemoveSubscribers(const SubscriberHolder& holder) {
    std::erase_if(_toAdd, [&holder](const std::unique_ptr<SubscriberBase>& pending) {
        return pending->Holder().Object() == holder.Object();
    });
    for (const std::unique_ptr<SubscriberBase>& active : _subscribers) {
        if (active->Holder().Object() == holder.Object()) {
            active->_removed = true;
        }
    }
}

void ObserverBase::ApplyPending() {
    // Only older entries are tested here; a pending one whose holder has died still moves over,
    // and NotifyAll skips it.
    DropFinished();
    std::move(_toAdd.begin(), _toAdd.end(), std::back_inserter(_subscribers));
    _toAdd.clear();
}

void ObserverBase::DropFinished() {
    std::erase_if(_subscribers, [](const std::unique_ptr<SubscriberBase>& subscriber) {
        return subscriber->_spent || subscriber->_removed || !subscriber->IsAlive();
    });
}

} // namespace Kestrion::Packages::Subsystem
