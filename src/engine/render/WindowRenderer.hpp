#pragma once

#include "engine/Resources.hpp"
#include "engine/WindowFit.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/SdlPainter.hpp"

#include <filesystem>
#include <optional>

namespace engine {
class Window;
}

namespace engine::render {

// Draws into the desktop window at its pixel density. A frame covers the window's play
// area (the size the UI lays itself out for, which Window publishes through Screen) and
// the rest of the window shows the frame's clear colour. Frames go through an
// off-screen texture first so that the last one can still be read back for a
// screenshot (of the whole window) after it has been presented.
class WindowRenderer final : public IRenderer {
public:
    explicit WindowRenderer(Window& window, std::filesystem::path resourceRoot = Resources::DefaultRoot());

    int Width() const override;
    int Height() const override;
    void SetReferenceScale(float scale);

    void Render(const DrawList& list, Color clearColor) override;
    bool SaveScreenshot(const std::string& path) const override;
    Vector2 Measure(const std::vector<TextRun>& runs, float maxWidth, bool wrap) const override;
    std::vector<TextBox> Boxes(const std::vector<TextRun>& runs, Vector2 size, TextAlign align,
                               bool wrap) const override;

private:
    Window& _window;
    SdlPainter _painter;
    std::optional<float> _referenceScale;
    TexturePtr _frame;
    int _frameWidth = 0;
    int _frameHeight = 0;
    WindowFit _frameFit;
    Color _clearColor;
};

} // namespace engine::render
