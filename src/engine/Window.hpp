#pragma once

#include "engine/WindowFit.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Engine;

// The desktop window: resizable, maximisable and full-screen at F11 (on the desktop's
// own resolution, and back). It draws at the display's pixel density. The game sees
// only the play area the window fit gives (see WindowFit): every size or display change
// publishes it through Screen, and the left mouse button and motion act as the finger
// at its pixels. Escape and the system back key are the back key, closing asks the
// engine to quit, focus changes are focus events and minimising pauses the application
// until it is restored.
class Window {
public:
    using TextInputHandler = std::function<void(const std::string&)>;

    // Without a size (in the desktop's units) the window opens as large as
    // WindowFit::OpeningSize allows on the display; a size never exceeds the display.
    static std::unique_ptr<Window> Open(const std::string& title,
                                        std::optional<std::pair<int, int>> size = std::nullopt);
    // A message that must be seen before the program ends, in a box of its own (no window
    // needs to be open). False when the desktop cannot show one.
    static bool ShowErrorMessage(const std::string& title, const std::string& message);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Feeds the platform's events of this frame to the engine.
    void PumpEvents(Engine& engine);
    // Waits up to `seconds` for a platform event, which stays queued for PumpEvents:
    // the engine loop's wait while nothing animates.
    static void WaitForEvent(double seconds);
    // True once after the window's pixels were lost or resized (shown, exposed, a new
    // size): the last frame must be presented again even if the picture is unchanged.
    bool TakeRedraw() { return std::exchange(_redraw, false); }
    // Typed text (UTF-8) goes here, for the UI's input fields.
    void SetTextInputHandler(TextInputHandler handler) { _textInput = std::move(handler); }

    // The drawable area in pixels (larger than the window size on high-density screens).
    std::pair<int, int> PixelSize() const;
    // The play area within the drawable area, as last published.
    const WindowFit& Fit() const { return _fit; }
    SDL_Renderer* NativeRenderer() const { return _renderer; }

private:
    Window(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {}
    void PublishScreen();
    void ToggleFullScreen();
    float PixelsPerPoint() const;

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    TextInputHandler _textInput;
    WindowFit _fit;
    bool _redraw = true;
};

} // namespace engine
