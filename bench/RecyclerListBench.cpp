/*
 * Measures what a frame of scrolling costs when a vertical list recycles its rows. The prefab
 * builds a row as a panel with a text child and a row component, which turns the index it is given
 * into text. The canvas, masked viewport, scroll rect and content are set up once, outside the
 * timed loop, before the list is told its length. Each timed pass then moves the scroll position,
 * steps the engine and builds the draw list, without rasterising it.
 */
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIRenderer.hpp"
#include "shell/uitools/ScrollElementBase.hpp"
#include "shell/uitools/VerticalRecyclerView.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using engine::SceneObject;
namespace ui = engine::ui;

constexpr float kRowHeight = 120.0f;
constexpr float kViewportHeight = 1400.0f;

// A list row as a screen draws it: a panel with a rank and a name.
class BenchRow : public ScrollElementBase {
public:
    explicit BenchRow(int total) : _total(total) {}
    void SetIndex(int index) override {
        ScrollElementBase::SetIndex(index);
        const bool shown = index >= 0 && index < _total;
        // Only the text child is switched, so a row whose index lies outside 0 to _total - 1 keeps
        // its panel. Child 0 must exist and carry a Label before this runs, which is why the
        // prefab adds BenchRow last.
        Owner().Child(0).SetActive(shown);
        if (shown) {
            Owner().Child(0).GetComponent<ui::Label>()->SetText("#" + std::to_string(index + 1) +
                                                                "  Player " + std::to_string(index));
        }
    }

private:
    int _total;
};

class BenchList : public VerticalRecyclerView<BenchRow> {
public:
    using VerticalRecyclerView::VerticalRecyclerView;
};

engine::EngineOptions OnClock(engine::ManualClock& clock) {
    engine::EngineOptions options;
    options.clock = &clock;
    return options;
}

// Scrolls a recycled list of `range(0)` rows from the top towards the end, one frame of a
// steady drag per iteration (about two rows a frame), and draws the frame's list. Rows
// alive stays the same whatever the list's length.
void BM_RecycledListScroll(benchmark::State& state) {
    const int total = static_cast<int>(state.range(0));
    engine::ManualClock clock;
    engine::Engine engine(OnClock(clock));
    engine::Screen::Set(1080, 1920);
    SceneObject& canvas = engine.ActiveScene().CreateObject("Canvas");
    canvas.AddComponent<ui::RectTransform>();
    canvas.AddComponent<ui::Canvas>();
    SceneObject& view = canvas.CreateChild("List");
    view.AddComponent<ui::RectTransform>().SetSizeDelta({1000, kViewportHeight});
    view.AddComponent<ui::Mask>();
    auto& scroll = view.AddComponent<ui::ScrollRect>();
    SceneObject& holder = view.CreateChild("Content");
    auto& content = holder.AddComponent<ui::RectTransform>();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    scroll.SetContent(&content);
    engine::Prefab row{"Row", [total](SceneObject& object) {
                           auto& rect = object.AddComponent<ui::RectTransform>();
                           rect.SetAnchors({0, 1}, {1, 1});
                           // The row's rect is 112 units high, 8 less than the kRowHeight that the
                           // scroll range counts for each row.
                           rect.SetSizeDelta({0, kRowHeight - 8});
                           object.AddComponent<ui::Image>();
                           SceneObject& text = object.CreateChild("Text");
                           auto& textRect = text.AddComponent<ui::RectTransform>();
                           textRect.SetAnchors({0, 0}, {1, 1});
                           textRect.SetSizeDelta({0, 0});
                           text.AddComponent<ui::Label>();
                           object.AddComponent<BenchRow>(total);
                       }};
    auto& list = view.AddComponent<BenchList>(row);
    engine.Step(1.0 / 60.0);
    list.Initialize(total);
    auto& renderer = engine.System<ui::UIRenderer>();
    engine::render::DrawList drawList;

    // The distance the content can travel: 1000 rows give 120000 - 1400 = 118600, so two rows a
    // frame is a step of 240 / 118600, about 0.002. Ten rows take 1200 and fit the viewport, so
    // the range is negative, the step is 0 and the list stays at the top.
    const float range = static_cast<float>(total) * kRowHeight - kViewportHeight;
    const float step = range > 0 ? 2.0f * kRowHeight / range : 0.0f;
    float position = 1.0f;
    for (auto _ : state) {
        position -= step;
        // Position 1 is the top and 0 the end. Going past the end starts again from the top, so
        // the loop can run for any number of iterations; 1000 rows last about 495 frames.
        if (position < 0.0f) {
            position = 1.0f;
        }
        scroll.SetVerticalNormalizedPosition(position);
        engine.Step(1.0 / 60.0);
        renderer.Build(drawList);
        benchmark::DoNotOptimize(drawList);
    }
    state.counters["rows_alive"] = static_cast<double>(list.Elements().size());
    state.counters["row_objects"] = static_cast<double>(content.Owner().ChildCount());
}
BENCHMARK(BM_RecycledListScroll)->Arg(10)->Arg(1000)->Arg(100000);

} // namespace
