#pragma once

#include "engine/Math.hpp"
#include "engine/WindowFit.hpp"
#include "engine/render/SdlHandles.hpp"

namespace engine::render {

// The whole window as a player sees it: the frame (the play area, ARGB8888) in its
// place, the colour the frame was cleared with on both sides. Null when SDL cannot make
// the picture.
SurfacePtr WindowPicture(SDL_Surface& frame, const WindowFit& fit, Color around);

} // namespace engine::render
