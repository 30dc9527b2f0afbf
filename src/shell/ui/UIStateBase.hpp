#pragma once

#include <string>
#include <utility>

class UISystem;

// A screen or a popup as data: what the UI system makes current and keeps in its
// history. A state is identified by its object; its name is the asset name that designer
// data and analytics use. States are made once by the composition root and live for the run.
class UIStateBase {
public:
    UIStateBase(std::string name, UISystem* system) : _name(std::move(name)), _system(system) {}
    UIStateBase(const UIStateBase&) = delete;
    UIStateBase& operator=(const UIStateBase&) = delete;
    virtual ~UIStateBase() = default;

    const std::string& Name() const { return _name; }
    UISystem* System() const { return _system; }
    void SetSystem(UISystem* system) { _system = system; }

    // Makes this state current on its system.
    void Activate();

private:
    std::string _name;
    UISystem* _system;
};
