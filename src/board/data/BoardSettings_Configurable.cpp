/*
 * Lets a remote record set the board size. OnEnable reads the remote text once and then subscribes
 * Sync to the fetch event, so that a later fetch reads it again, until OnDisable ends the
 * subscription. Sync ends either in a supported remote size or in the default.
 */
#include "board/data/BoardSettings_Configurable.hpp"

#include "engine/Log.hpp"
#include "platform/RemoteConfigService.hpp"

#include <utility>

BoardSettings_Configurable::BoardSettings_Configurable(std::string key, BoardSettings defaultValue,
                                                       const platform::IRemoteConfigService& remoteConfig,
                                                       BoolEvent* onFetch)
    : BoardSettingsVariable(std::move(key), defaultValue), _remoteConfig(remoteConfig), _onFetch(onFetch) {}

void BoardSettings_Configurable::OnEnable() {
    BoardSettingsVariable::OnEnable();
    // Runs after the base has been enabled, so the outcome of Sync is applied last. The flag makes
    // no difference, as Sync does not read it.
    Sync(false);
    if (_onFetch != nullptr) {
        _onFetch->Subscribe(engine::Bind(this, &BoardSettings_Configurable::Sync));
    }
}

void BoardSettings_Configurable::OnDisable() {
    if (_onFetch != nullptr) {
        _onFetch->Unsubscribe(engine::Bind(this, &BoardSettings_Configurable::Sync));
    }
}

void BoardSettings_Configurable::Sync(bool /*activated*/) {
    const std::string text = _remoteConfig.GetString(ConfigName());
    if (text.empty()) {
        SetDefaultValue();
        return;
    }
    std::optional<BoardSettings> read = Serializer().Deserialize(text);
    // Text can parse well and still be refused: {"Rows":2,"Columns":5} is a readable record, but 2
    // rows are too few.
    if (!read || !read->IsSupported()) {
        engine::LogMessage(engine::LogSeverity::Warning,
                           "[BoardSettings_Configurable] - remote board size '" + text +
                               "' is not 3..12 rows and columns - keeping the default");
        SetDefaultValue();
        return;
    }
    SetValue(read);
}
