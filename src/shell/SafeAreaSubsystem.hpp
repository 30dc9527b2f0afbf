#pragma once

#include "engine/Math.hpp"
#include "framework/bus/Subsystem.hpp"

class SafeAreaSystem;

// The safe area on the bus: GetSafeArea answers with the current area.
class SafeAreaSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    explicit SafeAreaSubsystem(SafeAreaSystem& system);

private:
    engine::Rect GetSafeArea();

    SafeAreaSystem& _system;
};

// Answers with the device's unadjusted safe area, as a run without the service sees it.
class SafeAreaMockSubsystem : public Kestrion::Packages::Subsystem::Subsystem {
public:
    SafeAreaMockSubsystem();

private:
    engine::Rect GetSafeArea();
};
