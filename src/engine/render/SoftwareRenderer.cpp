/*
 * Draws draw lists into an in-memory surface through SDL's software renderer and can write the
 * result as a PNG. Surface, renderer and painter form a chain, each built on the one before, and
 * Resize replaces all three. That discards the drawn pixels, so Render has to run again before
 * SaveScreenshot. Text measuring goes through the same painter.
 */
#include "engine/render/SoftwareRenderer.hpp"

#include "engine/Log.hpp"
#include "engine/render/WindowPicture.hpp"

#include <SDL_image.h>
#include <stdexcept>
#include <string>

namespace engine::render {

SoftwareRenderer::SoftwareRenderer(int width, int height, std::filesystem::path resourceRoot)
    : _resourceRoot(std::move(resourceRoot)) {
    Resize(width, height);
}

void SoftwareRenderer::Resize(int width, int height) {
    _window.reset();
    // The painter's textures belong to the old renderer, so they go first.
    _painter.reset();
    _renderer.reset();
    // The renderer draws into the old surface, so it is gone before that surface is replaced.
    _surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!_surface) {
        throw std::runtime_error(std::string("cannot make an off-screen picture: ") + SDL_GetError());
    }
    _renderer.reset(SDL_CreateSoftwareRenderer(_surface.get()));
    if (!_renderer) {
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
    _painter = std::make_unique<SdlPainter>(_renderer.get(), _resourceRoot, _surface.get());
    // A scale set by the caller survives resizing; otherwise it follows the new width, so 540
    // pixels give 0.5.
    _painter->SetReferenceScale(_referenceScale.value_or(SdlPainter::ReferenceScaleFor(width)));
}

void SoftwareRenderer::PlaceInWindow(const WindowFit& fit) {
    Resize(fit.playArea.width, fit.playArea.height);
    // Stored last, because Resize clears it.
    _window = fit;
}

void SoftwareRenderer::SetReferenceScale(float scale) {
    _referenceScale = scale;
    _painter->SetReferenceScale(scale);
}

void SoftwareRenderer::Render(const DrawList& list, Color clearColor) {
    // Kept for SaveScreenshot, which hands it to WindowPicture.
    _clearColor = clearColor;
    _painter->Paint(list, clearColor);
    // SDL may queue draw commands; flushing puts them on the surface before it is read.
    SDL_RenderFlush(_renderer.get());
}

bool SoftwareRenderer::SaveScreenshot(const std::string& path) const {
    // Null here means either no window or a failure, which the next check tells apart.
    const SurfacePtr picture = _window ? WindowPicture(*_surface, *_window, _clearColor) : nullptr;
    if (_window && !picture) {
        LogMessage(LogSeverity::Error, "cannot write screenshot " + path + ": " + SDL_GetError());
        return false;
    }
    if (IMG_SavePNG(picture ? picture.get() : _surface.get(), path.c_str()) != 0) {
        LogMessage(LogSeverity::Error, "cannot write screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Vector2 SoftwareRenderer::Measure(const std::vector<TextRun>& runs, float maxWidth, bool wrap) const {
    return _painter->Measure(runs, maxWidth, wrap);
}

std::vector<TextBox> SoftwareRenderer::Boxes(const std::vector<TextRun>& runs, Vector2 size, TextAlign align,
                                             bool wrap) const {
    return _painter->Boxes(runs, size, align, wrap);
}

} // namespace engine::render
