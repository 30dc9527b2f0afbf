#pragma once

#include "framework/events/EventAsset.hpp"

#include <string>

class OnboardingTarget;

// The request to point the onboarding popup at a target with a text key.
class GenericOnboardingEvent : public Event_T2<std::string, OnboardingTarget*> {};
