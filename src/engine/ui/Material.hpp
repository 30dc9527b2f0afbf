#pragma once

#include "engine/Math.hpp"

#include <map>
#include <optional>
#include <string>

namespace engine::ui {

// What a graphic is drawn with beyond its own colour. The software renderer has no
// shaders, so a material is the part of one the UI uses: a tint multiplied into the
// graphic's colour (a greyed or dimmed look shared by many images) and named float
// properties, which parts write for the effects that read them (a radial image its size).
class Material {
public:
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    std::optional<float> GetFloat(const std::string& name) const {
        const auto found = _floats.find(name);
        return found == _floats.end() ? std::nullopt : std::optional<float>(found->second);
    }

private:
    Color _tint = Color::White();
    std::map<std::string, float> _floats;
};

} // namespace engine::ui
