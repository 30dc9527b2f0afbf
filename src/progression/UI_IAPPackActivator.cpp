#include "progression/UI_IAPPackActivator.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "progression/IAPSystem_Pack.hpp"
#include "progression/IActivatablePack.hpp"
#include "progression/UI_IAPPack.hpp"

void UI_IAPPackActivator::Activated() {
    ParentGetter::Activated();
    UI_IAPPack* view = Parent();
    const auto* pack = view != nullptr ? dynamic_cast<const IActivatablePack*>(&view->Pack()) : nullptr;
    if (pack == nullptr) {
        return;
    }
    const bool onSale = pack->IsActive();
    if (Owner().ActiveSelf() == onSale) {
        return;
    }
    Owner().SetActive(onSale);
    FindFitters();
    StopRefresh();
    RefreshFrom(0);
}

// Looked up on the first change rather than when the object first runs: a pack that is off
// sale from the start hides its object before that object ever runs.
void UI_IAPPackActivator::FindFitters() {
    if (_fittersFound) {
        return;
    }
    _fittersFound = true;
    for (engine::SceneObject* above = Owner().Parent(); above != nullptr; above = above->Parent()) {
        if (auto* fitter = above->GetComponent<engine::ui::ContentSizeFitter>()) {
            _contentSizeFitters.emplace_back(fitter);
        }
    }
}

// The calls belong to this component's life, not to its object's: hiding the object must
// not leave a fitter switched off.
void UI_IAPPackActivator::RefreshFrom(std::size_t index) {
    for (; index < _contentSizeFitters.size(); ++index) {
        engine::ui::ContentSizeFitter* fitter = _contentSizeFitters[index].Get();
        if (fitter == nullptr || !fitter->Enabled()) {
            continue;
        }
        fitter->SetEnabled(false);
        _switchedOff = engine::WeakRef<engine::ui::ContentSizeFitter>(fitter);
        _switchOn = Invoke(
            [this, index] {
                StopRefresh();
                RefreshFrom(index + 1);
            },
            0);
        return;
    }
}

void UI_IAPPackActivator::StopRefresh() {
    _switchOn.Cancel();
    if (engine::ui::ContentSizeFitter* fitter = _switchedOff.Get()) {
        fitter->SetEnabled(true);
    }
    _switchedOff = {};
}
