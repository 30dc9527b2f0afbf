/*
 * Times how long the UI renderer takes to turn a game-like widget tree into a draw list.
 * BuildBoard makes the tree once, from Widget for pictures and Text for labels, and nothing in the
 * timed loop changes it. Each pass therefore builds from the same scene into the same list.
 */
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIRenderer.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

// Gives one point as both anchors, where Text below spans its parent from {0, 0} to {1, 1} and
// adds no size of its own. Returns the new object so that calls can nest.
SceneObject& Widget(SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject& object = parent.CreateChild("Widget");
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    object.AddComponent<ui::Image>();
    return object;
}

ui::Label& Text(SceneObject& parent, std::string text) {
    SceneObject& object = parent.CreateChild("Text");
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& label = object.AddComponent<ui::Label>();
    label.SetText(std::move(text));
    return label;
}

// The game screen's shape: a header, a bar, and a 7 × 5 board whose cells each hold a
// shadow, a frame, a block, a shade, a shine, a badge and a value label (about 260
// widgets in all).
void BuildBoard(engine::Scene& scene) {
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    SceneObject& header = Widget(canvas, {0.5f, 1}, {0, -120}, {1080, 240});
    Text(header, "<b>Score</b> <color=#FFD54A>1 234 567</color>");
    for (int i = 0; i < 8; ++i) {
        Text(Widget(header, {0.11f * static_cast<float>(i + 1), 0.5f}, {0, 0}, {160, 120}), "x");
    }
    SceneObject& bar = Widget(canvas, {0.5f, 1}, {0, -300}, {1000, 40});
    // The lookup finds an Image because Widget has just added one.
    auto& fill = *Widget(bar, {0.5f, 0.5f}, {0, 0}, {1000, 40}).GetComponent<ui::Image>();
    fill.SetFillMethod(engine::render::FillMethod::Horizontal);
    fill.SetFillAmount(0.6f);
    Text(bar, "60%");
    SceneObject& board = Widget(canvas, {0.5f, 0.5f}, {0, -100}, {1050, 1050});
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Cells are placed by their centres from the board's top left, 210 apart across and
            // 150 down, which fills 5 x 210 = 7 x 150 = 1050 exactly. The last cell, row 6 and
            // column 4, lands at (945, -975). A size of 200 x 140 leaves a gap of 10 between
            // neighbours.
            SceneObject& cell =
                Widget(board, {0, 1},
                       {105 + 210.0f * static_cast<float>(column), -75 - 150.0f * static_cast<float>(row)},
                       {200, 140});
            Widget(cell, {0.5f, 0.5f}, {6, -6}, {180, 120});
            SceneObject& block = Widget(cell, {0.5f, 0.5f}, {0, 0}, {180, 120});
            Widget(block, {0.5f, 1}, {0, -20}, {160, 30});
            Widget(block, {0.5f, 0}, {0, 20}, {160, 20});
            Widget(block, {1, 1}, {-20, -20}, {30, 30});
            // Powers of two from 2 in the first cell to 2 << 10 = 2048 in the last, so label
            // lengths vary from one to four digits.
            Text(block, std::to_string(2 << (row + column)));
        }
    }
}

void BM_UiLayoutAndDrawList(benchmark::State& state) {
    engine::ManualClock clock;
    engine::EngineOptions options;
    options.clock = &clock;
    engine::Engine engine(options);
    BuildBoard(engine.ActiveScene());
    auto& renderer = engine.System<ui::UIRenderer>();
    engine::render::DrawList list;
    for (auto _ : state) {
        renderer.Build(list);
        benchmark::DoNotOptimize(list.Commands().data());
    }
    // Taken from the last build, before the engine shuts down.
    state.counters["commands"] = static_cast<double>(list.Commands().size());
    engine.Shutdown();
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMicrosecond);

} // namespace
