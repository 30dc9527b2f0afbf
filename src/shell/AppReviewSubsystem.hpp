#pragma once

#include "framework/bus/Subsystem.hpp"

class AppReviewSystem;

// The review ask on the bus (AppReviewCommands).
//   AskForReview: no parameter -> nothing.
class AppReviewSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit AppReviewSubsystem(AppReviewSystem& system);

private:
    void AskForReview();

    AppReviewSystem& _system;
};
