#include "app/Branding.hpp"
#include "app/CommandLine.hpp"
#include "app/DeveloperSignals.hpp"
#include "app/GameRoot.hpp"
#include "app/LoadingScene.hpp"
#include "engine/BuildInfo.hpp"
#include "engine/Engine.hpp"
#include "engine/Screen.hpp"
#include "engine/Window.hpp"
#include "engine/WindowFit.hpp"
#include "engine/input/ReplayScript.hpp"
#include "engine/render/SoftwareRenderer.hpp"
#include "engine/render/WindowRenderer.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIRenderer.hpp"
#include "platform/DataFolder.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <sys/stat.h>
#include <thread>

namespace {

std::atomic<bool> stopSignal{false};

extern "C" void OnStopSignal(int) {
    stopSignal = true;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::cerr << "tallyworks: " << parsed.error << "\n" << app::UsageText();
        return 2;
    }
    const app::CommandLine& options = *parsed.options;
    if (options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options.version) {
        std::cout << engine::build::kProductName << ' ' << engine::build::kVersion << '\n';
        return 0;
    }
    std::optional<engine::input::ReplayPlayer> replay;
    if (options.replay) {
        auto script = engine::input::ReplayScript::Load(*options.replay);
        if (!script.script) {
            std::cerr << "tallyworks: " << script.error << "\n";
            return 2;
        }
        replay.emplace(std::move(*script.script));
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    // Saved data is the player's alone, also in a data folder someone else made: every
    // file this run creates is private.
    ::umask(077);
    const auto dataFolder =
        platform::DataFolder::Open(options.dataDir.value_or(platform::DataFolder::DefaultPath()));
    if (!dataFolder) {
        std::cerr << "tallyworks: cannot use the data folder\n";
        return 1;
    }
    const auto folderLock = dataFolder->TryLock();
    if (!folderLock) {
        const std::string message = "Tallyworks is already running with the data folder " +
                                    dataFolder->Path().string() + ". Close the other copy first.";
        std::cerr << "tallyworks: " << message << "\n";
        if (!options.headless) {
            engine::Window::ShowErrorMessage("Tallyworks", message);
        }
        return 1;
    }

    engine::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engine::Engine engine(engineOptions);
    engine.SetTargetFrameRate(60);

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::render::IRenderer> renderer;
    if (options.headless) {
        auto software = std::make_unique<engine::render::SoftwareRenderer>();
        if (options.windowSize) {
            const auto fit = engine::WindowFit::For(options.windowSize->first, options.windowSize->second);
            software->PlaceInWindow(fit);
            fit.Publish(engine::Screen::Dpi());
        } else {
            engine::Screen::Set(software->Width(), software->Height());
        }
        renderer = std::move(software);
    } else {
        window = engine::Window::Open("Tallyworks", options.windowSize);
        if (!window) {
            std::cerr << "tallyworks: no window could be opened; use --headless to run without one\n";
            return 1;
        }
        renderer = std::make_unique<engine::render::WindowRenderer>(*window);
        window->SetTextInputHandler([&engine](const std::string& text) {
            engine.System<engine::ui::EventSystem>().InjectText(text);
        });
    }
    app::GameRoot game(engine, *dataFolder, options.headless);
    try {
        // Only read here; the loading scene starts them.
        game.ConfigureSystems();
    } catch (const std::exception& e) {
        // A start-up sequence that names something unknown is a broken install, not a
        // state the game can run in.
        std::cerr << "tallyworks: cannot start the services: " << e.what() << "\n";
        return 1;
    }

    auto& ui = engine.System<engine::ui::UIRenderer>();
    ui.SetTextMeasurer(renderer.get());
    app::RegisterScenes(engine, game);
    engine.LoadScene(app::kLoadingSceneBuildIndex);

    // Headless frames are only drawn when a picture of them is wanted. A frame whose
    // picture is the one already shown is neither drawn nor presented; one whose
    // picture changed asks for the next frame at the frame rate, since what changed it
    // (an Update that animates, say) likely goes on.
    const bool drawFrames = window || options.screenshot || replay;
    bool screenshotsFailed = false;
    std::vector<std::string> pendingScreenshots;
    engine::render::DrawList drawList;
    engine::render::DrawList shownList;
    bool drawnOnce = false;
    engine.Hooks(engine::FramePhase::Render).Add([&] {
        if (!drawFrames) {
            return;
        }
        ui.Build(drawList);
        const bool lost = window && window->TakeRedraw();
        if (!drawnOnce || lost || drawList != shownList) {
            renderer->Render(drawList, app::branding::kScreenColor);
            std::swap(drawList, shownList);
            drawnOnce = true;
            engine.RequestNextFrame();
        }
        for (const std::string& path : pendingScreenshots) {
            screenshotsFailed = !renderer->SaveScreenshot(path) || screenshotsFailed;
        }
        pendingScreenshots.clear();
    });
    if (replay) {
        replay->SetScreenshotHandler([&](const std::string& path) { pendingScreenshots.push_back(path); });
        replay->SetSignalHandler(app::DeveloperSignals(engine, game));
    }

    // The window's wait ends at the next event; headless runs have no input but a
    // replay's, which plays at the frame rate.
    engine::Engine::FrameWait wait;
    if (window) {
        wait = [](double seconds, bool wakeOnInput) {
            if (wakeOnInput) {
                engine::Window::WaitForEvent(seconds);
            } else {
                std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
            }
        };
    }
    engine.Run(
        [&] {
            if (window) {
                window->PumpEvents(engine);
            }
            if (replay) {
                replay->Update(engine);
                if (options.headless && replay->Finished()) {
                    engine.RequestQuit();
                }
                if (!replay->Finished()) {
                    engine.RequestNextFrame();
                }
            }
            // A run of a given number of frames wants them at the frame rate, not idle.
            if (options.frames) {
                engine.RequestNextFrame();
            }
            if (stopSignal || (options.frames && engine.FrameCount() >= *options.frames)) {
                engine.RequestQuit();
            }
        },
        wait);
    if (options.screenshot) {
        screenshotsFailed = !renderer->SaveScreenshot(options.screenshot->string()) || screenshotsFailed;
    }
    return screenshotsFailed ? 1 : 0;
}
