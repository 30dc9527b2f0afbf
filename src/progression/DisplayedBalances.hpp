#pragma once

#include "engine/Callback.hpp"

#include <map>

class Resource;

// What the balance counters show while a reward that is already credited counts up: the
// balance less what is still held back from view. A bought pack is paid the moment the
// store reports it, so nothing depends on the animation finishing; its fly-in only lets the
// held-back part go as the coins land. Nothing here is saved: after a restart the counters
// show the whole balance.
class DisplayedBalances {
public:
    int Shown(const Resource& resource) const;
    int HeldBack(const Resource& resource) const;
    void HoldBack(const Resource& resource, int amount);
    // Lets up to `amount` of what is held back show.
    void Release(const Resource& resource, int amount);

    void Subscribe(engine::Callback<void()> callback) { _changed.Add(std::move(callback)); }
    void Unsubscribe(const engine::Callback<void()>& callback) { _changed.Remove(callback); }

private:
    std::map<const Resource*, int> _heldBack;
    engine::Event<> _changed;
};
