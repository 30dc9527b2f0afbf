#include "engine/Window.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

#include <SDL.h>

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogMessage(LogSeverity::Error, std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        LogMessage(LogSeverity::Error, std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return std::unique_ptr<Window>(new Window(window, renderer));
}

Window::~Window() {
    if (_renderer != nullptr) {
        SDL_DestroyRenderer(_renderer);
    }
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::PumpEvents(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine.SetApplicationFocus(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine.SetApplicationFocus(false);
            }
            break;
        default:
            break;
        }
    }
}

void Window::Present() {
    if (_renderer == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(_renderer, 24, 28, 40, 255);
    SDL_RenderClear(_renderer);
    SDL_RenderPresent(_renderer);
}

} // namespace engine
