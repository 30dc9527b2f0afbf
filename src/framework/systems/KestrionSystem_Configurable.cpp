/*
 * Loads a system's configuration text, parses it and passes it to the caller's reader, turning a
 * parse failure or a standard exception into false.
 */
#include "framework/systems/KestrionSystem_Configurable.hpp"

#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"

#include <exception>

bool KestrionSystem_ConfigurableGeneric::ReadConfigResource(
    const std::function<void(const platform::Json&)>& read) {
    // A system may read its configuration in its constructor, before an engine runs; the default
    // resource root serves then.
    const engine::Engine* running = engine::Engine::Current();
    const std::optional<std::string> text =
        running != nullptr ? running->GetResources().LoadText(configName())
                           : engine::Resources(engine::Resources::DefaultRoot()).LoadText(configName());
    // A missing resource is not logged here; the caller sees only false.
    if (!text) {
        return false;
    }
    // Stands unless the parse succeeds and the reader throws, in which case the exception's text
    // replaces it.
    std::string reason = ": not valid JSON";
    if (std::optional<platform::Json> json = platform::ParseJson(*text)) {
        try {
            read(*json);
            return true;
        } catch (const std::exception& error) {
            reason = std::string(": ") + error.what();
        }
    }
    // Looked up again on every use: one line per system is enough.
    if (!_reported) {
        _reported = true;
        SystemsLogger::Warn(configName() + reason, {Name()});
    }
    return false;
}
