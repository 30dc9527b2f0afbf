#pragma once

#include "board/cell/BlockColors.hpp"
#include "framework/remoteconfig/IConfigurable.hpp"

namespace platform {
class IRemoteConfigService;
}

namespace Kestrion::Tallyworks::Board::Cell {

// The colour table as remote configuration gives it, under the variable's own key.
class BlockColors_Configurable : public BlockColorsVariable, public IConfigurable {
public:
    BlockColors_Configurable(std::string key, std::optional<BlockColors> defaultValue,
                             const platform::IRemoteConfigService& remoteConfig, BoolEvent* onFetch);

    void OnEnable() override;
    void OnDisable();

    BoolEvent* OnFetch() const override { return _onFetch; }
    void SetOnFetch(BoolEvent* onFetch) override { _onFetch = onFetch; }
    const std::string& ConfigName() const override { return Key(); }
    void SetDefaultValue() override { BlockColorsVariable::SetDefaultValue(); }
    // An empty remote text restores the default; an unreadable one keeps the default too,
    // with a warning, so that the blocks always have colours to read.
    void Sync(bool activated) override;

private:
    const platform::IRemoteConfigService& _remoteConfig;
    BoolEvent* _onFetch = nullptr;
};

} // namespace Kestrion::Tallyworks::Board::Cell
