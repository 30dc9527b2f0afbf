#pragma once

#include "shell/ui/UIStateBase.hpp"

#include <typeinfo>

// A popup: shown over the current screen, which keeps its content and loses its focus.
class UIStatePopup : public UIStateBase {
public:
    using UIStateBase::UIStateBase;

    // A popup state is one of this type or of a type derived from it.
    static bool Is(const UIStateBase* state) { return dynamic_cast<const UIStatePopup*>(state) != nullptr; }
};

// A popup under which the behaviours already open, popups included, stay open.
class UIStatePassivePopup : public UIStatePopup {
public:
    using UIStatePopup::UIStatePopup;

    // Only this exact type counts: a type derived from it behaves as a plain popup.
    static bool Is(const UIStateBase* state) {
        return state != nullptr && typeid(*state) == typeid(UIStatePassivePopup);
    }
};
