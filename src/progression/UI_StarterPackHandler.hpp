#pragma once

#include "progression/IStarterPackPanel.hpp"
#include "progression/UI_StarterPackHandlerBase.hpp"

class IntVariable;
class StarterPackHandler;

// The shop's starter-pack panel: shown while the offer is open, its countdown only while
// the offer has a time limit. It takes its state each time its screen shows and, when
// asked to watch them, each time the purchases change.
class UI_StarterPackHandler : public UI_StarterPackHandlerBase, public IStarterPackPanel {
public:
    struct Settings {
        IntVariable& starterPackDuration;
        StarterPackHandler& starterPackHandler;
        IntVariable& purchasesCount;
        engine::SceneObject* countdownText = nullptr;
        bool checkPurchasesCount = false;
    };

    UI_StarterPackHandler(Parts parts, Settings settings);

    void Activated() override;
    void UpdatePanel(bool animate, std::function<void()> onComplete) override {
        UpdateView(!animate, std::move(onComplete));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool IsStarterPackActive() override;
    void SetState() override;

private:
    void OnPurchasesCountChanged() { UpdateView(true, {}); }

    Settings _settings;
};
