#pragma once

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Engine;

// The desktop window: a resizable portrait window. Closing it asks the engine to quit;
// losing or regaining focus becomes the application's focus events.
class Window {
public:
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Feeds the platform's events of this frame to the engine.
    void PumpEvents(Engine& engine);
    void Present();

private:
    Window(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {}
    SDL_Window* _window;
    SDL_Renderer* _renderer;
};

} // namespace engine
