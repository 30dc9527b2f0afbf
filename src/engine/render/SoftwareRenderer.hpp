#pragma once

#include "engine/Resources.hpp"
#include "engine/WindowFit.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/SdlPainter.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine::render {

// An off-screen picture in memory: needs no display or video driver, so headless runs,
// tests and benchmarks draw exactly what the window would.
class SoftwareRenderer final : public IRenderer {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    // Throws std::runtime_error when SDL cannot make the picture.
    explicit SoftwareRenderer(int width = kDefaultWidth, int height = kDefaultHeight,
                              std::filesystem::path resourceRoot = Resources::DefaultRoot());

    int Width() const override { return _surface->w; }
    int Height() const override { return _surface->h; }
    // A new size starts from a blank picture and empty caches.
    void Resize(int width, int height);
    // Stands in for a desktop window of the fit's size: frames take its play area's
    // size and screenshots show the whole window, the clear colour beside the frame.
    void PlaceInWindow(const WindowFit& fit);
    // Overrides the screen pixels per reference pixel used for corner radii (by
    // default the width over 1080).
    void SetReferenceScale(float scale);

    void Render(const DrawList& list, Color clearColor) override;
    bool SaveScreenshot(const std::string& path) const override;
    Vector2 Measure(const std::vector<TextRun>& runs, float maxWidth, bool wrap) const override;
    std::vector<TextBox> Boxes(const std::vector<TextRun>& runs, Vector2 size, TextAlign align,
                               bool wrap) const override;

    // The last frame (the play area alone), ARGB8888.
    const SDL_Surface& Surface() const { return *_surface; }
    const SdlPainter& Painter() const { return *_painter; }

private:
    std::filesystem::path _resourceRoot;
    std::optional<float> _referenceScale;
    SurfacePtr _surface;
    SdlRendererPtr _renderer;
    std::unique_ptr<SdlPainter> _painter;
    std::optional<WindowFit> _window;
    Color _clearColor;
};

} // namespace engine::render
