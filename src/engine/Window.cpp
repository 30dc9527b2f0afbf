#include "engine/Window.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Screen.hpp"

#include <SDL.h>

namespace engine {

bool Window::ShowErrorMessage(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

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
    // Frames are drawn into a texture first (see WindowRenderer), so target textures are a must.
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (renderer == nullptr) {
        LogMessage(LogSeverity::Error, std::string("cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    auto opened = std::unique_ptr<Window>(new Window(window, renderer));
    opened->PublishScreen();
    return opened;
}

Window::~Window() {
    SDL_DestroyRenderer(_renderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::pair<int, int> Window::PixelSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    return {width, height};
}

float Window::PixelsPerPoint() const {
    int pointWidth = 0;
    int pointHeight = 0;
    SDL_GetWindowSize(_window, &pointWidth, &pointHeight);
    return pointWidth > 0 ? static_cast<float>(PixelSize().first) / static_cast<float>(pointWidth) : 1.0f;
}

void Window::PublishScreen() const {
    const auto [width, height] = PixelSize();
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) {
        dpi = 96.0f; // what desktop systems assume when the display does not say
    }
    Screen::Set(width, height, dpi * PixelsPerPoint());
}

void Window::PumpEvents(Engine& engine) {
    using Kind = input::PointerEvent::Kind;
    const float scale = PixelsPerPoint();
    const auto push = [&](Kind kind, int x, int y) {
        engine.Pointer().Push({kind, {static_cast<float>(x) * scale, static_cast<float>(y) * scale}});
    };
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                push(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, event.button.x,
                     event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            push(Kind::Move, event.motion.x, event.motion.y);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                engine.Pointer().PushBackKey();
            }
            break;
        case SDL_TEXTINPUT:
            if (_textInput) {
                _textInput(event.text.text);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SetApplicationPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                engine.SetApplicationFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                engine.SetApplicationFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                engine.SetApplicationPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                engine.SetApplicationPaused(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                PublishScreen();
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
}

} // namespace engine
