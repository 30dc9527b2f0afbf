/*
 * Paints each draw list into a texture the size of the play area, then clears the window, copies
 * the texture to its place and presents it. The texture, the window fit and the clear colour of
 * that frame are kept, and SaveScreenshot rebuilds the window's picture from them, so a frame must
 * have been rendered first. Both paths switch the shared SDL renderer's target and set it back to
 * the window before they end.
 */
#include "engine/render/WindowRenderer.hpp"

#include "engine/Log.hpp"
#include "engine/Window.hpp"
#include "engine/render/WindowPicture.hpp"

#include <SDL_image.h>
#include <string>

namespace engine::render {

// The window is held by reference and its SDL renderer is shared with the painter, so the window
// must outlive this object.
WindowRenderer::WindowRenderer(Window& window, std::filesystem::path resourceRoot)
    : _window(window), _painter(window.NativeRenderer(), std::move(resourceRoot)) {}

int WindowRenderer::Width() const {
    return _window.Fit().playArea.width;
}

int WindowRenderer::Height() const {
    return _window.Fit().playArea.height;
}

// The value is also remembered, so that Render stops deriving the scale from the width when the
// size changes.
void WindowRenderer::SetReferenceScale(float scale) {
    _referenceScale = scale;
    _painter.SetReferenceScale(scale);
}

void WindowRenderer::Render(const DrawList& list, Color clearColor) {
    SDL_Renderer* renderer = _window.NativeRenderer();
    const WindowFit& fit = _window.Fit();
    const int width = fit.playArea.width;
    const int height = fit.playArea.height;
    // Holds for the first frame, after a change of the play area's size, and again on the next
    // frame if the texture could not be made.
    if (!_frame || width != _frameWidth || height != _frameHeight) {
        _frame.reset(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        _frameWidth = width;
        _frameHeight = height;
        if (!_referenceScale) {
            _painter.SetReferenceScale(SdlPainter::ReferenceScaleFor(width));
        }
    }
    // A copy, because the window may change size between this frame and a screenshot of it.
    _frameFit = fit;
    _clearColor = clearColor;
    SDL_SetRenderTarget(renderer, _frame.get());
    _painter.Paint(list, clearColor);
    // Back to the window before clearing; the clear would otherwise wipe the frame just painted.
    SDL_SetRenderTarget(renderer, nullptr);
    const SDL_Color around = ToSdl(clearColor);
    SDL_SetRenderDrawColor(renderer, around.r, around.g, around.b, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect place{fit.playArea.x, fit.playArea.y, width, height};
    SDL_RenderCopy(renderer, _frame.get(), nullptr, &place);
    SDL_RenderPresent(renderer);
}

bool WindowRenderer::SaveScreenshot(const std::string& path) const {
    if (!_frame) {
        LogMessage(LogSeverity::Error, "cannot write screenshot " + path + ": nothing drawn yet");
        return false;
    }
    SDL_Renderer* renderer = _window.NativeRenderer();
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, _frameWidth, _frameHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    // Pixels are read from the current target, so the texture has to be bound; the window's own
    // buffer cannot be relied on after presenting.
    SDL_SetRenderTarget(renderer, _frame.get());
    const bool read = surface && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                      surface->pixels, surface->pitch) == 0;
    // Restored even when reading failed, so later drawing reaches the window.
    SDL_SetRenderTarget(renderer, nullptr);
    const SurfacePtr picture = read ? WindowPicture(*surface, _frameFit, _clearColor) : nullptr;
    if (!picture || IMG_SavePNG(picture.get(), path.c_str()) != 0) {
        // SDL_image reports through SDL's error string too, so one message serves the failures of
        // both.
        LogMessage(LogSeverity::Error, "cannot write screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    return true;
}

Vector2 WindowRenderer::Measure(const std::vector<TextRun>& runs, float maxWidth, bool wrap) const {
    return _painter.Measure(runs, maxWidth, wrap);
}

std::vector<TextBox> WindowRenderer::Boxes(const std::vector<TextRun>& runs, Vector2 size, TextAlign align,
                                           bool wrap) const {
    return _painter.Boxes(runs, size, align, wrap);
}

} // namespace engine::render
