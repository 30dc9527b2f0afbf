/*
 * Keeps a colour table in step with remote configuration. Sync reads the text under ConfigName(),
 * turns it into a table and sets it, or sets the default when the text is empty or does not read.
 * It runs on enable and again on each fetch event, if there is one.
 */
#include "board/cell/BlockColors_Configurable.hpp"

#include "engine/Log.hpp"
#include "platform/RemoteConfigService.hpp"

#include <utility>

namespace Kestrion::Tallyworks::Board::Cell {

BlockColors_Configurable::BlockColors_Configurable(std::string key, std::optional<BlockColors> defaultValue,
                                                   const platform::IRemoteConfigService& remoteConfig,
                                                   BoolEvent* onFetch)
    : BlockColorsVariable(std::move(key), std::move(defaultValue)), _remoteConfig(remoteConfig),
      _onFetch(onFetch) {}

void BlockColors_Configurable::OnEnable() {
    // The base is enabled first, so that Sync has the last word on the value.
    BlockColorsVariable::OnEnable();
    Sync(false);
    if (_onFetch != nullptr) {
        _onFetch->Subscribe(engine::Bind(this, &BlockColors_Configurable::Sync));
    }
}

void BlockColors_Configurable::OnDisable() {
    if (_onFetch != nullptr) {
        _onFetch->Unsubscribe(engine::Bind(this, &BlockColors_Configurable::Sync));
    }
}

void BlockColors_Configurable::Sync(bool /*activated*/) {
    const std::string text = _remoteConfig.GetString(ConfigName());
    if (text.empty()) {
        SetDefaultValue();
        return;
    }
    // The outer optional is empty when parsing fails, the inner one when the text holds no table;
    // both lead to the default.
    std::optional<std::optional<BlockColors>> read = Serializer().TryDeserialize(text);
    if (!read || !read->has_value()) {
        engine::LogMessage(engine::LogSeverity::Warning,
                           "[BlockColors_Configurable] - remote colour table '" + text +
                               "' does not read - keeping the default");
        SetDefaultValue();
        return;
    }
    SetValue(std::move(*read));
}

} // namespace Kestrion::Tallyworks::Board::Cell
