/*
 * Passes the bus command for a review ask straight to the review system, which it holds by
 * reference and which must outlive it.
 */
#include "shell/AppReviewSubsystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "shell/AppReviewSystem.hpp"

using Kestrion::Packages::Subsystem::AppReview::AppReviewCommands;

AppReviewSubsystem::AppReviewSubsystem(AppReviewSystem& system) : _system(system) {
    Handle(AppReviewCommands::AskForReview, &AppReviewSubsystem::AskForReview);
}

void AppReviewSubsystem::AskForReview() {
    _system.AskForReview();
}
