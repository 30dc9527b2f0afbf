/*
 * Turns a sprite into a text key: the path for a file, both colours for a gradient, and the kind,
 * corner radius and thickness for the rest.
 */
#include "engine/render/DrawList.hpp"

#include <cstdio>

namespace engine::render {

std::string Sprite::Key() const {
    char buffer[160];
    switch (kind) {
    case Kind::File:
        return "file:" + path;
    case Kind::VerticalGradient:
        // Colours that agree to three decimals share a key.
        std::snprintf(buffer, sizeof buffer, "grad:%.3f,%.3f,%.3f,%.3f/%.3f,%.3f,%.3f,%.3f", top.r, top.g,
                      top.b, top.a, bottom.r, bottom.g, bottom.b, bottom.a);
        return buffer;
    default:
        std::snprintf(buffer, sizeof buffer, "shape:%d:%.2f:%.3f", static_cast<int>(kind), cornerRadius,
                      thickness);
        return buffer;
    }
}

} // namespace engine::render
