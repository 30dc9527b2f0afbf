#include "app/CommandLine.hpp"
#include "engine/BuildInfo.hpp"
#include "engine/Engine.hpp"
#include "engine/Window.hpp"
#include "platform/DataFolder.hpp"

#include <atomic>
#include <csignal>
#include <iostream>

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

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    const auto dataFolder =
        platform::DataFolder::Open(options.dataDir.value_or(platform::DataFolder::DefaultPath()));
    if (!dataFolder) {
        std::cerr << "tallyworks: cannot use the data folder\n";
        return 1;
    }

    engine::EngineOptions engineOptions;
    engineOptions.seed = options.seed;
    engine::Engine engine(engineOptions);
    engine.SetTargetFrameRate(60);

    std::unique_ptr<engine::Window> window;
    if (!options.headless) {
        window = engine::Window::Open("Tallyworks", 540, 960);
        if (!window) {
            std::cerr << "tallyworks: no window could be opened; use --headless to run without one\n";
            return 1;
        }
        engine.Hooks(engine::FramePhase::Render).Add([&window] { window->Present(); });
    }

    engine.Run([&] {
        if (window) {
            window->PumpEvents(engine);
        }
        if (stopSignal || (options.frames && engine.FrameCount() >= *options.frames)) {
            engine.RequestQuit();
        }
    });
    return 0;
}
