#pragma once

#include "board/data/BoardSettingsVariable.hpp"
#include "framework/remoteconfig/IConfigurable.hpp"

namespace platform {
class IRemoteConfigService;
}

// The board size as remote configuration gives it, under the variable's own key.
class BoardSettings_Configurable : public BoardSettingsVariable, public IConfigurable {
public:
    BoardSettings_Configurable(std::string key, BoardSettings defaultValue,
                               const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch);

    void OnEnable() override;
    void OnDisable();

    BoolEvent* OnFetch() const override { return _onFetch; }
    void SetOnFetch(BoolEvent* onFetch) override { _onFetch = onFetch; }
    const std::string& ConfigName() const override { return Key(); }
    void SetDefaultValue() override { BoardSettingsVariable::SetDefaultValue(); }
    // An empty remote text restores the default; a text that does not read as a record,
    // or holds a size outside 3..12, keeps the default too (with a warning).
    void Sync(bool activated) override;

private:
    const platform::IRemoteConfigService& _remoteConfig;
    BoolEvent* _onFetch = nullptr;
};
