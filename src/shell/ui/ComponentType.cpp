/*
 * Keeps one table from names to component types, filled with the engine's UI parts on first use
 * and open to additions afterwards. Registering writes to it and finding reads from it, so a game
 * type has to be registered before the configuration that names it is read.
 */
#include "shell/ui/ComponentType.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Toggle.hpp"

#include <map>

namespace {

// Built on the first call, so a Register that runs during static initialisation still finds the
// built-in entries in place.
std::map<std::string, ComponentType, std::less<>>& Known() {
    static std::map<std::string, ComponentType, std::less<>> known = [] {
        std::map<std::string, ComponentType, std::less<>> types;
        auto add = [&types](ComponentType type) { types.insert_or_assign(type.Name(), std::move(type)); };
        add(ComponentType::Of<engine::ui::Button>("Button"));
        add(ComponentType::Of<engine::ui::Canvas>("Canvas"));
        add(ComponentType::Of<engine::ui::CanvasGroup>("CanvasGroup"));
        add(ComponentType::Of<engine::ui::GraphicRaycaster>("GraphicRaycaster"));
        add(ComponentType::Of<engine::ui::Image>("Image"));
        add(ComponentType::Of<engine::ui::Label>("Label"));
        add(ComponentType::Of<engine::ui::ScrollRect>("ScrollRect"));
        add(ComponentType::Of<engine::ui::Toggle>("Toggle"));
        return types;
    }();
    return known;
}

} // namespace

void ComponentType::Register(ComponentType type) {
    Known().insert_or_assign(type.Name(), std::move(type));
}

// Returns a copy, so a type already handed out stays as it was when its name is registered again.
std::optional<ComponentType> ComponentType::Find(std::string_view name) {
    const auto found = Known().find(name);
    return found == Known().end() ? std::nullopt : std::optional(found->second);
}
