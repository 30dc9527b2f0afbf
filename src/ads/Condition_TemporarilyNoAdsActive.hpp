#pragma once

#include "framework/conditions/Condition.hpp"

class NoAdsHandler;

// Holds while a timed no-ads period runs.
class Condition_TemporarilyNoAdsActive : public Condition {
public:
    explicit Condition_TemporarilyNoAdsActive(const NoAdsHandler* noAdsHandler)
        : _noAdsHandler(noAdsHandler) {}
    bool IsValid() override;

private:
    const NoAdsHandler* _noAdsHandler;
};
