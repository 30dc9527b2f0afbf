/*
 * Two bus handlers for the same GetSafeArea command: one forwards to the safe area system, whose
 * area may be cut by a banner, and the other reads the screen directly. The system passed in must
 * outlive the first.
 */
#include "shell/SafeAreaSubsystem.hpp"

#include "engine/Screen.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "shell/SafeAreaSystem.hpp"

using Kestrion::Packages::Subsystem::SafeArea::SafeAreaCommands;

SafeAreaSubsystem::SafeAreaSubsystem(SafeAreaSystem& system) : _system(system) {
    Handle(SafeAreaCommands::GetSafeArea, &SafeAreaSubsystem::GetSafeArea);
}

engine::Rect SafeAreaSubsystem::GetSafeArea() {
    return _system.GetSafeArea();
}

SafeAreaMockSubsystem::SafeAreaMockSubsystem() {
    Handle(SafeAreaCommands::GetSafeArea, &SafeAreaMockSubsystem::GetSafeArea);
}

engine::Rect SafeAreaMockSubsystem::GetSafeArea() {
    return engine::Screen::GetSafeArea();
}
