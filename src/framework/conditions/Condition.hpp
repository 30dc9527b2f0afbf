#pragma once

#include "engine/Trackable.hpp"

// A yes/no question held in a data asset (ads, rate-me and race triggers ask them).
class Condition : public engine::Trackable {
public:
    virtual bool IsValid() = 0;
};
