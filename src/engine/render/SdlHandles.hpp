/*
 * Each SDL or SDL_ttf object held by one of these aliases is released by the overload for its type
 * when its owner lets go; unique_ptr skips the deleter for null.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <memory>

namespace engine::render {

// Owners for the SDL objects the renderers keep.
struct SdlDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    // Texture owners must go before their renderer's owner, because SDL_DestroyRenderer frees its
    // textures too.
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SdlRendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

} // namespace engine::render
