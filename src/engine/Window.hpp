#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Engine;

// The desktop window: a resizable portrait window. Its events become the engine's: the
// left mouse button and motion act as the finger (in pixels of the drawable area),
// Escape and the system back key are the back key, closing asks the engine to quit,
// focus changes are focus events and minimising pauses the application until it is
// restored. Every size change is published through Screen.
class Window {
public:
    using TextInputHandler = std::function<void(const std::string&)>;

    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    // A message that must be seen before the program ends, in a box of its own (no window
    // needs to be open). False when the desktop cannot show one.
    static bool ShowErrorMessage(const std::string& title, const std::string& message);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Feeds the platform's events of this frame to the engine.
    void PumpEvents(Engine& engine);
    // Typed text (UTF-8) goes here, for the UI's input fields.
    void SetTextInputHandler(TextInputHandler handler) { _textInput = std::move(handler); }

    // The drawable area in pixels (larger than the window size on high-density screens).
    std::pair<int, int> PixelSize() const;
    SDL_Renderer* NativeRenderer() const { return _renderer; }

private:
    Window(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {}
    void PublishScreen() const;
    float PixelsPerPoint() const;

    SDL_Window* _window;
    SDL_Renderer* _renderer;
    TextInputHandler _textInput;
};

} // namespace engine
