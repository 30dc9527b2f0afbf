/*
 * Composes a window-sized picture by filling it with one colour and copying the frame over the
 * play area's place.
 */
#include "engine/render/WindowPicture.hpp"

#include "engine/render/SdlPainter.hpp"

#include <utility>

namespace engine::render {

SurfacePtr WindowPicture(SDL_Surface& frame, const WindowFit& fit, Color around) {
    SurfacePtr picture(
        SDL_CreateRGBSurfaceWithFormat(0, fit.windowWidth, fit.windowHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) {
        return nullptr;
    }
    const SDL_Color c = ToSdl(around);
    // Opaque whatever the colour's own alpha, so the sides do not come out see-through.
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, c.r, c.g, c.b, 255));
    SDL_Rect place{fit.playArea.x, fit.playArea.y, fit.playArea.width, fit.playArea.height};
    // Copied as it is, not blended: the frame is the picture's own pixels.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    // The blend mode belongs to the source surface, so the caller's setting is saved and put back,
    // also after a failed copy.
    SDL_GetSurfaceBlendMode(&frame, &mode);
    SDL_SetSurfaceBlendMode(&frame, SDL_BLENDMODE_NONE);
    const bool copied = SDL_BlitSurface(&frame, nullptr, picture.get(), &place) == 0;
    SDL_SetSurfaceBlendMode(&frame, mode);
    return copied ? std::move(picture) : nullptr;
}

} // namespace engine::render
