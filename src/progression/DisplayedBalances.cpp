/*
 * Keeps a held-back amount per resource and tells listeners when it changes; the real balance is
 * only read.
 */
#include "progression/DisplayedBalances.hpp"

#include "framework/resources/Resource.hpp"

#include <algorithm>

int DisplayedBalances::HeldBack(const Resource& resource) const {
    const auto found = _heldBack.find(&resource);
    return found != _heldBack.end() ? found->second : 0;
}

int DisplayedBalances::Shown(const Resource& resource) const {
    // Spending can take the balance below the held-back part; the counter then shows 0.
    return std::max(resource.Balance() - HeldBack(resource), 0);
}

void DisplayedBalances::HoldBack(const Resource& resource, int amount) {
    if (amount <= 0) {
        return;
    }
    _heldBack[&resource] += amount;
    _changed.Invoke();
}

void DisplayedBalances::Release(const Resource& resource, int amount) {
    const auto found = _heldBack.find(&resource);
    if (found == _heldBack.end() || amount <= 0) {
        return;
    }
    // Holding 200 and releasing 250 removes just 200, so the entry never goes negative.
    found->second -= std::min(amount, found->second);
    if (found->second == 0) {
        _heldBack.erase(found);
    }
    _changed.Invoke();
}
