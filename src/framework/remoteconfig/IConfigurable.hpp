#pragma once

#include "framework/events/EventAsset.hpp"

#include <string>

// A variable whose value may come from remote configuration, under its own storage key.
// It takes the remote value when it is enabled and again each time the fetch event fires.
class IConfigurable {
public:
    virtual ~IConfigurable() = default;

    // The event the remote-configuration service raises after each fetch.
    virtual BoolEvent* OnFetch() const = 0;
    virtual void SetOnFetch(BoolEvent* onFetch) = 0;
    // Always the variable's key.
    virtual const std::string& ConfigName() const = 0;
    virtual void SetDefaultValue() = 0;
    // Takes the remote value; `activated` (the fetch result) is not used. An empty remote
    // value restores the default. Every configurable listens to the same fetch event, so a
    // value that cannot be taken keeps the default rather than throwing: one bad value must
    // not keep the others from syncing.
    virtual void Sync(bool activated) = 0;
};
