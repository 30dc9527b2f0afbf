#pragma once

#include "engine/Callback.hpp"
#include "framework/conditions/Condition.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/variables/TypedVariables.hpp"

namespace Kestrion::Tallyworks::Conditions {

// Whether the banner may show: always after the first game; in the first game only once
// its play time, blocks removed and highest power have all reached their thresholds. It
// tells its listeners when its answer changes, in either direction.
class ShowBannerCondition final : public Condition {
public:
    struct References {
        Condition* isFirstGame = nullptr;
        IntVariable* gameplayTimePassed = nullptr;
        IntVariable* blocksRemoved = nullptr;
        Obscured_IntVariable* currentMaxValueInGrid = nullptr;
        IntVariable_Configurable* firstGameRequiredTime = nullptr;
        IntVariable_Configurable* firstGameRequiredBlocks = nullptr;
        IntVariable_Configurable* firstGameMinBlockUnlocked = nullptr;
    };

    explicit ShowBannerCondition(References references) : _references(references) {}
    ShowBannerCondition(const ShowBannerCondition&) = delete;
    ShowBannerCondition& operator=(const ShowBannerCondition&) = delete;
    ~ShowBannerCondition() override { OnDisable(); }

    // Listens to the variables it reads; OnDisable stops.
    void OnEnable();
    void OnDisable();

    bool IsValid() override;
    void Subscribe(engine::Callback<void()> callback) { _onValueChanged.Add(std::move(callback)); }
    void Unsubscribe(const engine::Callback<void()>& callback) { _onValueChanged.Remove(callback); }

private:
    void Evaluate() { IsValid(); }
    bool Compute() const;

    References _references;
    engine::Event<> _onValueChanged;
    bool _previousValue = false;
    bool _listening = false;
};

} // namespace Kestrion::Tallyworks::Conditions
