/*
 * Opens an SDL window with its renderer, publishes the screen measurements and turns SDL events
 * into engine calls. Open creates everything and publishes once, so _fit is set before PumpEvents
 * maps pointer positions through it. Later size or display changes arrive as events and publish
 * again. SDL reports window sizes and mouse positions in points while drawing works in pixels, so
 * PixelsPerPoint links the two.
 */
#include "engine/Window.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/Screen.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine {

// Names no parent window, so it can report a failure even when Open returned null. True means the
// box was shown.
bool Window::ShowErrorMessage(const std::string& title, const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

// Returns null on failure, after undoing the steps already taken: each successful
// SDL_InitSubSystem is paired with one SDL_QuitSubSystem, either here or in the destructor.
std::unique_ptr<Window> Window::Open(const std::string& title, std::optional<std::pair<int, int>> size) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogMessage(LogSeverity::Error, std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Rect usable{0, 0, 540, 960};
    SDL_Rect display = usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || SDL_GetDisplayBounds(0, &display) != 0) {
        LogMessage(LogSeverity::Warning,
                   std::string("the display does not tell its size: ") + SDL_GetError());
    }
    PixelRect placed = WindowFit::OpeningSize(usable.w, usable.h);
    if (size) {
        // The size is limited by the whole display but centred in the usable area. With 1920x1040
        // usable on a 1920x1080 display, a request for 800x1080 keeps its size and lands at x 560;
        // y would be -20 and becomes 0, so the top edge stays inside the usable area.
        placed.width = std::clamp(size->first, 1, display.w);
        placed.height = std::clamp(size->second, 1, display.h);
        placed.x = std::max(0, (usable.w - placed.width) / 2);
        placed.y = std::max(0, (usable.h - placed.height) / 2);
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), usable.x + placed.x, usable.y + placed.y, placed.width, placed.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        LogMessage(LogSeverity::Error, std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The software renderer unless SDL_RENDER_DRIVER names another (opengl, where a GPU
    // is worth it): frames are small and drawn only when they change, and a GL driver
    // without a GPU (llvmpipe) alone holds more memory than the whole game.
    // Its window surface is the system's own buffer, not a GL texture either.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
    // At default priority, an environment variable for the same hint still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Frames are drawn into a texture first (see WindowRenderer), so target textures are a must.
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (renderer == nullptr) {
        // The second try names the software renderer outright and drops vsync, in case the chosen
        // driver cannot meet the first request.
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

// The renderer draws into the window, so it goes first; the video subsystem goes last.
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

// A window 800 points wide with 1600 pixels of output gives 2. A width of 0 gives 1, which avoids
// dividing by zero.
float Window::PixelsPerPoint() const {
    int pointWidth = 0;
    int pointHeight = 0;
    SDL_GetWindowSize(_window, &pointWidth, &pointHeight);
    return pointWidth > 0 ? static_cast<float>(PixelSize().first) / static_cast<float>(pointWidth) : 1.0f;
}

void Window::PublishScreen() {
    const auto [width, height] = PixelSize();
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) {
        dpi = 96.0f; // what desktop systems assume when the display does not say
    }
    // The fit must be renewed before it publishes. The density is scaled to output pixels: 96 at 2
    // pixels per point becomes 192.
    _fit = WindowFit::For(width, height);
    _fit.Publish(dpi * PixelsPerPoint());
}

// The new size is not handled here: it comes back as a size-changed event, and PumpEvents
// publishes it. If the switch fails, the window stays as it was.
void Window::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        LogMessage(LogSeverity::Warning, std::string("cannot switch full screen: ") + SDL_GetError());
    }
}

// With a null event pointer SDL leaves the event queued, so PumpEvents still receives it. A wait
// of 0.0161 s becomes 17 ms.
void Window::WaitForEvent(double seconds) {
    // SDL waits in whole milliseconds; rounding up never wakes before the deadline.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
}

void Window::PumpEvents(Engine& engine) {
    using Kind = input::PointerEvent::Kind;
    const float scale = PixelsPerPoint();
    // Takes a position in points, scales it to pixels and maps it through the current fit: x 100
    // at scale 2 enters ToScreen as 200.
    const auto push = [&](Kind kind, int x, int y) {
        engine.Pointer().Push(
            {kind, _fit.ToScreen({static_cast<float>(x) * scale, static_cast<float>(y) * scale})});
    };
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            engine.RequestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Other buttons are ignored, while motion is pushed whether or not a button is held.
            if (event.button.button == SDL_BUTTON_LEFT) {
                push(event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, event.button.x,
                     event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            push(Kind::Move, event.motion.x, event.motion.y);
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped so that a held F11 does not flip full screen back and forth,
            // nor a held Escape send a string of back presses.
            if (event.key.repeat != 0) {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                engine.Pointer().PushBackKey();
            } else if (event.key.keysym.sym == SDLK_F11) {
                ToggleFullScreen();
            }
            break;
        case SDL_TEXTINPUT:
            // Typed text is dropped while no handler is set.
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
            // Minimizing pauses the application just as entering the background does; losing focus
            // is reported separately and does not pause it here.
            case SDL_WINDOWEVENT_MINIMIZED:
                engine.SetApplicationPaused(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                engine.SetApplicationPaused(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                // Pointer events later in the queue are mapped with the new fit, so it is renewed
                // right away instead of after the loop.
                PublishScreen();
                _redraw = true;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
                // The size is unchanged, but the window's contents may be lost, so a new frame is
                // needed even if nothing in the scene moved.
                _redraw = true;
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
